#include "framework/data/UserDataModelsContainer.h"

#include "base/text/Format.h"
#include "framework/logging/DebugLog.h"
#include "framework/logging/RichTextExtensions.h"

namespace VeskEngineCore {

void UserDataModelsContainer::OnUserDataModelLoaded(const std::string& userDataModelName) {
    DebugLog::LogInfo(LogChannels::USER_DATA_MODELS, "Loaded UserDataModel: " + RichTextBold(userDataModelName));
}

void UserDataModelsContainer::OnAllUserDataModelsLoaded() {
    DebugLog::LogInfo(LogChannels::USER_DATA_MODELS, "Finished loading UserDataModelContainer: " + RichTextBold(_name));
}

void UserDataModelsContainer::OnApplicationPause(bool paused) {
    if (paused) SaveDirtyModels();
}

void UserDataModelsContainer::SaveDirtyModels() {
    if (_models.empty()) _models = GetUserDataModels();
    for (UserDataModelBase* model : _models) {
        try {
            if (model->IsDirty()) model->Save();
            _failingModels.erase(model);
        } catch (const base::Exception& error) {
            if (!_failingModels.insert(model).second) continue;
            DebugLog::LogError(LogChannels::USER_DATA_MODELS,
                               base::Format("{0} cannot be saved yet. {1}", model->GetName(), error.Message()));
        }
    }
}

}  // namespace VeskEngineCore
