// AppLoaderBase: loads the app's scenes when the start-up steps have run.
#pragma once

#include <string>
#include <vector>

#include "framework/startup/IInitializable.h"
#include "platform/engine/scene/Component.h"

namespace VeskEngineCore {

/// Its object must be kept across scene loads.
class AppLoaderBase : public engine::Component, public IInitializable {
public:
    /// The game scene replaces the open scenes, and the others are added to it.
    explicit AppLoaderBase(std::string gameScene, std::vector<std::string> additionalScenes = {})
        : _gameScene(std::move(gameScene)), _additionalScenes(std::move(additionalScenes)) {}

    /// Faults when a scene cannot be loaded.
    base::Task<> InitializeAsync() override;

protected:
    /// Runs when every scene is in.
    virtual base::Task<> OnAppScenesLoaded() = 0;

private:
    std::string _gameScene;
    std::vector<std::string> _additionalScenes;
};

}  // namespace VeskEngineCore
