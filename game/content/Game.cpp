/*
 * Registers the templates and both scenes before it loads the first scene; the scenery is prepared
 * by a separate call.
 */
#include "game/content/Game.h"

#include "game/content/climber/ClimberTemplates.h"
#include "game/content/scenes/Scenes.h"
#include "game/content/ui/ScreenTemplates.h"
#include "game/content/world/World.h"

namespace Brindlewick {

void StartGame(std::optional<std::string> serviceUrl) {
    RegisterClimberTemplates();
    RegisterWorldTemplates();
    RegisterScreenTemplates();
    // The lambda owns the address, so building the scene does not depend on StartGame's parameter.
    engine::Scenes::Register(kStartUpScene, [serviceUrl = std::move(serviceUrl)](engine::Scene& scene) {
        BuildStartUpScene(scene, serviceUrl);
    });
    engine::Scenes::Register(kGameScene, BuildGameScene);
    engine::Scenes::Load(kStartUpScene);
}

void PrepareGame() {
    PrepareScenery();
}

}  // namespace Brindlewick
