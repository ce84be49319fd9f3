// SharedInit: the first start-up step, which brings up the framework's basic services one after another.
#pragma once

#include <optional>

#include "framework/logging/Assertions.h"
#include "framework/services/PrefabLoader.h"
#include "framework/services/SceneLoader.h"
#include "framework/services/audio/AudioController.h"
#include "framework/services/strings/AppStrings.h"
#include "framework/startup/InitializableGroup.h"
#include "framework/utils/CoroutineHelper.h"

namespace VeskEngineCore {

class SharedInit final : public engine::Component, public IInitializable {
public:
    struct Parts {
        NotNull<engine::Handle<PrefabLoader>> prefabLoader;
        NotNull<engine::Handle<SceneLoader>> sceneLoader;
        NotNull<engine::Handle<AudioController>> audioController;
        /// It needs no initialising, but the scene must have one.
        NotNull<engine::Handle<CoroutineHelper>> coroutineHelper;
    };

    explicit SharedInit(Parts parts) : _parts(std::move(parts)) {}

    base::Task<> InitializeAsync() override;
    std::string GetName() const override { return "SharedInit"; }

private:
    Parts _parts;
    AppStrings _appStrings;
    std::optional<InitializableSerialGroup> _group;
};

}  // namespace VeskEngineCore
