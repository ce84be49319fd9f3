/*
 * Saves the changed models of a container and follows their writes to the end. A pass first
 * collects the tasks that are done, which makes models with failed writes dirty again, and then
 * hands over the dirty models, so a failure is retried in the same pass that finds it.
 */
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
    CollectEndedSaves();
    // An empty list counts as not asked yet, so a container without models asks again on each
    // call.
    if (_models.empty()) _models = GetUserDataModels();
    for (UserDataModelBase* model : _models) {
        // Inside the loop, so that a model whose save throws does not keep the later ones from
        // being saved.
        try {
            if (model->IsDirty()) _saving.emplace_back(model, model->Save());
        } catch (const base::Exception&) {
            HandleFailure(*model, std::current_exception());
        }
    }
}

void UserDataModelsContainer::CollectEndedSaves() {
    std::erase_if(_saving, [this](const auto& saving) {
        const auto& [model, saved] = saving;
        if (saved.IsFaulted())
            HandleFailure(*model, saved.Error());
        else if (saved.IsSucceeded())
            _failingModels.erase(model);
        return saved.IsDone();
    });
}

void UserDataModelsContainer::HandleFailure(UserDataModelBase& model, const std::exception_ptr& failure) {
    model.SetDirty();
    // insert() gives false for a model that is already failing, so further failures stay silent
    // until a write succeeds and CollectEndedSaves() removes it.
    if (!_failingModels.insert(&model).second) return;
    try {
        std::rethrow_exception(failure);
    } catch (const base::Exception& error) {
        DebugLog::LogError(LogChannels::USER_DATA_MODELS,
                           base::Format("{0} cannot be saved yet. {1}", model.GetName(), error.Message()));
    }
}

}  // namespace VeskEngineCore
