/*
 * Starts all the scene loads, waits for them together, and then calls the app's hook. LoadScene()
 * turns the loader's callback into a task, so one failed scene faults the whole step and the hook
 * does not run.
 */
#include "framework/startup/AppLoaderBase.h"

#include "base/tasks/Combinators.h"
#include "framework/logging/Assertions.h"
#include "framework/services/SceneLoader.h"

namespace VeskEngineCore {
namespace {

using engine::LoadSceneMode;

base::Task<> LoadScene(const std::string& sceneName, LoadSceneMode mode) {
    const base::TaskCompletionSource<> loaded;
    const auto report = [loaded](const std::string& name, bool success) {
        if (success)
            loaded.TrySetResult();
        else
            loaded.TrySetError(base::MakeError("The scene '" + name + "' was not loaded."));
    };
    SceneLoader::Instance()->LoadSceneAsync(sceneName, mode, report);
    if (sceneName.empty()) report(sceneName, false);  // The loader does not call back for it.
    return loaded.GetTask();
}

}  // namespace

base::Task<> AppLoaderBase::InitializeAsync() {
    Assertions::Verify(!_gameScene.empty(), "GameScene cannot be empty");

    std::vector<base::Task<>> loads;
    // Asked for first, because a Single load closes the scenes that are open, additional ones
    // included.
    loads.push_back(LoadScene(_gameScene, LoadSceneMode::Single));
    for (const auto& scene : _additionalScenes) loads.push_back(LoadScene(scene, LoadSceneMode::Additive));

    co_await Await(base::WhenAll(loads));
    co_await Await(OnAppScenesLoaded());
}

}  // namespace VeskEngineCore
