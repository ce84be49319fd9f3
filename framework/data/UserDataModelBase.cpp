/*
 * Reads a player model from its JSON file and writes it back. A read that throws leaves the model
 * with the values it had before, with the seed applied on top, and dirty; the next save then moves
 * the old file out of the way before it writes the new one.
 */
#include "framework/data/UserDataModelBase.h"

#include "base/files/Files.h"
#include "base/text/Format.h"
#include "framework/data/JsonSerializer.h"
#include "framework/data/files/FileLoader.h"
#include "framework/data/files/FileUtils.h"
#include "framework/logging/DebugLog.h"

namespace VeskEngineCore {

VeskURI UserDataModelBase::GetBaseFolderPath() {
    return {VeskURI::PathType_t::LocalPersistentDataPath, "UserDataModels"};
}

VeskURI UserDataModelBase::GetFilePathFor(const std::string& name) {
    return GetBaseFolderPath() / (name + ".json");
}

void UserDataModelBase::Load(const std::optional<std::string>& seed) {
    const std::string valuesBefore = JsonSerializer::Serialize(*this);
    try {
        ReadFile();
        return;
    } catch (const base::Exception&) {
        DebugLog::LogError(
            LogChannels::USER_DATA_MODELS,
            base::Format("{0} starts anew, as its file cannot be read. {1}", _name, std::current_exception()));
    }

    // Also set when opening a missing file throws, so SetUnreadableFileAside() checks whether
    // there is anything to move.
    _fileIsUnreadable = true;
    JsonSerializer::DeserializeIntoObject(valuesBefore, *this);  // The file may have got half way in.
    if (seed) JsonSerializer::DeserializeIntoObject(*seed, *this);
    SetDirty();
}

base::Task<void> UserDataModelBase::Save() {
    // Comes before the write, which would otherwise replace the only copy of the unreadable
    // content.
    if (_fileIsUnreadable) SetUnreadableFileAside();
    if (!FileUtils::DoesDirectoryExist(GetBaseFolderPath())) FileUtils::CreateDirectory(GetBaseFolderPath());
    base::Task<void> saved = FileUtils::WriteFileInBackground(GetFilePath(), JsonSerializer::Serialize(*this));
    // Cleared only once the write is handed over: an exception above leaves the model dirty for
    // the next save.
    _isDirty = false;
    return saved;
}

void UserDataModelBase::ReadFile() {
    if (const auto stream = FileLoader::GetFileStreamSync(GetFilePath(), base::FileMode::Open, base::FileAccess::Read))
        JsonSerializer::DeserializeIntoObject(*stream, *this);
    else
        DebugLog::LogWarning("Failed to get file-stream for path: " + GetFilePath().GetFullPath());
}

void UserDataModelBase::SetUnreadableFileAside() {
    const std::string path = GetFilePath().GetFullPath();
    if (base::FileExists(path) || base::FolderExists(path))
        DebugLog::LogError(LogChannels::USER_DATA_MODELS, "The unreadable file is kept as " + base::SetFileAside(path));
    // Reached only if setting the file aside did not throw; otherwise the next save tries that
    // again first.
    _fileIsUnreadable = false;
}

}  // namespace VeskEngineCore
