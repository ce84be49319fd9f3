/*
 * Deletes the folder of player files as a whole, and logs it. Without such a folder it does
 * nothing.
 */
#include "framework/data/DataModelsDebug.h"

#include "framework/data/UserDataModelBase.h"
#include "framework/data/files/FileUtils.h"
#include "framework/logging/DebugLog.h"
#include "framework/services/AppConfig.h"

namespace VeskEngineCore::DataModelsDebug {

void ClearUserData() {
    // Checked before anything else, so that in Production the files are not even looked for.
    if (AppConfig::Instance()->Environment() == AppConfig::Environment_t::Production) return;

    const VeskURI folder = UserDataModelBase::GetBaseFolderPath();
    if (!FileUtils::DoesDirectoryExist(folder)) return;
    FileUtils::DeleteDirectory(folder);
    DebugLog::LogInfo("Deleted user-data from " + folder.GetFullPath());
}

}  // namespace VeskEngineCore::DataModelsDebug
