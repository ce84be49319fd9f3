/*
 * Starts scene loads by name, after rejecting an empty one. The asynchronous path waits in a
 * routine and reports success or failure to the callback; the synchronous path has no report.
 */
#include "framework/services/SceneLoader.h"

#include "framework/logging/DebugLog.h"

namespace VeskEngineCore {
namespace {

bool CheckName(const std::string& sceneName) {
    if (sceneName.empty()) DebugLog::LogError("Scene name not set");
    return !sceneName.empty();
}

base::Routine Load(std::string sceneName, engine::LoadSceneMode mode, SceneLoader::Callback callback) {
    // The result can be empty when no load was started. The wait is then skipped, and the callback
    // still gets false.
    const auto load = engine::Scenes::LoadAsync(sceneName, mode);
    while (load && !load->IsDone()) co_yield base::NextFrame();

    const bool success = load && load->IsSucceeded();
    if (!success) {
        // Only a load that was started has an error to describe.
        const std::string reason = load ? " (" + base::Describe(load->Error()) + ")" : "";
        DebugLog::LogError("Could not load scene: " + sceneName + reason);
    }
    if (callback) callback(sceneName, success);
}

}  // namespace

void SceneLoader::LoadSceneAsync(std::string sceneName, engine::LoadSceneMode mode, Callback callback) {
    if (CheckName(sceneName)) StartRoutine(Load(std::move(sceneName), mode, std::move(callback)));
}

void SceneLoader::LoadSceneSync(const std::string& sceneName, engine::LoadSceneMode mode) {
    if (CheckName(sceneName)) engine::Scenes::Load(sceneName, mode);
}

}  // namespace VeskEngineCore
