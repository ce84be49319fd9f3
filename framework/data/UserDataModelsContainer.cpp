#include "framework/data/UserDataModelsContainer.h"

#include "base/text/Format.h"
#include "framework/logging/DebugLog.h"
#include "framework/logging/RichTextExtensions.h"
#include "platform/engine/Time.h"

namespace VeskEngineCore {
namespace {

constexpr base::TimeSpan kRetryInterval = std::chrono::seconds(1);

}  // namespace

void UserDataModelsContainer::OnUserDataModelLoaded(const std::string& userDataModelName) {
    DebugLog::LogInfo(LogChannels::USER_DATA_MODELS, "Loaded UserDataModel: " + RichTextBold(userDataModelName));
}

void UserDataModelsContainer::OnAllUserDataModelsLoaded() {
    DebugLog::LogInfo(LogChannels::USER_DATA_MODELS, "Finished loading UserDataModelContainer: " + RichTextBold(_name));
}

void UserDataModelsContainer::LateUpdate() {
    if (!_retryAt || engine::Time::Unscaled() >= *_retryAt) SaveDirtyModels();
}

void UserDataModelsContainer::OnApplicationPause(bool paused) {
    if (paused) SaveDirtyModels();
}

void UserDataModelsContainer::SaveDirtyModels() {
    const bool wasFailing = std::exchange(_retryAt, std::nullopt).has_value();
    for (UserDataModelBase* model : GetUserDataModels()) {
        try {
            if (model->IsDirty()) model->Save();
        } catch (const base::Exception& error) {
            _retryAt = engine::Time::Unscaled() + kRetryInterval;
            if (wasFailing) continue;
            DebugLog::LogError(LogChannels::USER_DATA_MODELS,
                               base::Format("{0} cannot be saved yet. {1}", model->GetName(), error.Message()));
        }
    }
}

}  // namespace VeskEngineCore
