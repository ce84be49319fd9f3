// SceneLoader: loads scenes by name, and reports by callback.
#pragma once

#include <functional>
#include <string>

#include "framework/services/ServiceStep.h"
#include "platform/engine/scene/Scene.h"

namespace VeskEngineCore {

/// An empty scene name is logged, and nothing else happens.
class SceneLoader final : public ServiceStep<SceneLoader> {
public:
    static constexpr std::string_view kTypeName = "VeskEngineCore.SceneLoader";
    using Callback = std::function<void(const std::string& sceneName, bool success)>;

    /// The callback is dropped if the loader is destroyed first, so the loader must be kept across loads.
    void LoadSceneAsync(std::string sceneName, engine::LoadSceneMode mode, Callback callback);
    void LoadSceneSync(const std::string& sceneName, engine::LoadSceneMode mode);
};

}  // namespace VeskEngineCore
