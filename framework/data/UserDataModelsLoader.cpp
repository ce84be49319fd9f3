/*
 * Prepares the player files at start-up and then reads them. The copier writes a seed for each
 * missing file and waits for those writes; the loader goes through the containers model by model,
 * with the copier's seed as the fallback. The copier has to end first, or the loader may miss
 * files that are about to appear.
 */
#include "framework/data/UserDataModelsLoader.h"

#include "base/tasks/Combinators.h"
#include "framework/data/files/FileUtils.h"
#include "framework/logging/Assertions.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/scene/Resources.h"

namespace VeskEngineCore {

base::Task<> BootstrapUserDataCopier::InitializeAsync() {
    const VeskURI folder = UserDataModelBase::GetBaseFolderPath();
    if (!FileUtils::DoesDirectoryExist(folder)) FileUtils::CreateDirectory(folder);

    std::vector<base::Task<>> copies;
    for (const auto& [fileName, textAsset] : _bootstrapTextAssetInfos) {
        const VeskURI file = UserDataModelBase::GetFilePathFor(fileName);
        // A file that is there may hold the player's own data, which a seed must not replace.
        if (FileUtils::DoesFileExist(file)) continue;

        const auto seed = engine::Resources::LoadText(textAsset);
        Assertions::VerifyNotNull(seed, textAsset);
        copies.push_back(FileUtils::WriteFileInBackground(file, *seed));
    }
    // The loader reads them next. As a coroutine, a failure does not stop the start-up: the loader copes with a
    // missing file.
    co_await engine::MainThread::After(base::WhenAll(copies));
}

std::optional<std::string> BootstrapUserDataCopier::FindSeed(const std::string& modelName) const {
    const auto info = std::ranges::find(_bootstrapTextAssetInfos, modelName, &TextAssetInfo::fileName);
    return info == _bootstrapTextAssetInfos.end() ? std::nullopt : engine::Resources::LoadText(info->textAsset);
}

base::Task<> UserDataModelsLoader::InitializeAsync() {
    for (const auto& container : _userDataModelsContainers) {
        for (UserDataModelBase* model : container->GetUserDataModels()) {
            // Without a copier there is no seed, and Load() falls back on the model's present
            // values.
            model->Load(_seeds ? _seeds->FindSeed(model->GetName()) : std::nullopt);
            container->OnUserDataModelLoaded(model->GetName());
        }
        container->OnAllUserDataModelsLoaded();
    }
    // Loading is synchronous, so the work is over before the task is returned.
    return base::CompletedTask();
}

}  // namespace VeskEngineCore
