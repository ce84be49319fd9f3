/*
 * Lays out the world scene and hands its parts to the controller of the round. Most of those parts
 * are made right where the controller's list names them. The main camera carries the rig that
 * blends between views, and each virtual camera describes one view by its place, its size and how
 * it follows.
 */
#include "game/content/loot/LootBoxTemplate.h"
#include "game/content/scenes/Scenes.h"
#include "game/content/world/World.h"
#include "game/scene/flow/GameSceneController.h"
#include "game/shell/debug/DebugController.h"

namespace Brindlewick {

using namespace engine;
using namespace GameScene;

namespace {

GameObject& AddAt(Scene& scene, std::string name, glm::vec2 position) {
    GameObject& object = scene.AddObject(std::move(name));
    object.GetTransform().localPosition = {position, 0};
    return object;
}

VirtualCamera& AddVirtualCamera(Scene& scene, std::string name, glm::vec2 center, float halfHeight) {
    auto& camera = AddAt(scene, std::move(name), center).AddComponent<VirtualCamera>();
    // Half of the height in view: the skins camera, at y -0.7 with a value of 4, shows from -4.7
    // to 3.3.
    camera.orthographicSize = halfHeight;
    return camera;
}

}  // namespace

void BuildGameScene(Scene& scene) {
    // The camera comes first, so that what sticks to it moves after it in every frame.
    GameObject& camera = scene.AddObject("Main Camera");
    camera.AddComponent<Camera>();
    camera.AddComponent<CameraRig>().blendSeconds = 0.7f;

    // Made ahead of the other views, since it alone needs a lag and a linger time before it goes
    // to the controller.
    auto& climbingCamera = AddVirtualCamera(scene, "Climbing Camera", {0, 0}, kClimbingHalfHeight);
    climbingCamera.followLag = 0.08f;
    climbingCamera.lingerSeconds = 0.65f;  // The fall is seen to its end, and the way down lies behind the dialog.

    AddSkinsStage(scene.AddObject("Skins Stage"));
    AddNextRockMarker(scene.AddObject("Next Rock"));
    GameObject& game = scene.AddObject("Game");
    game.AddComponent<DebugController>();
    // The parts are made in the order listed, and all before the controller itself. "Menu Pose"
    // lies at y 1.5, the same height at which the climber's template stands.
    game.AddComponent<GameSceneController>(GameSceneController::Parts{
        .tumbakAnchor = scene.AddObject("Climber"),
        .rocksAnchor = AddAt(scene, "Rocks", {-1.3f, 3.3f}),
        .mainMenuTumbakAnchor = AddAt(scene, "Menu Pose", {0, 1.5f}),
        .predictiveTumbakPointer = scene.AddObject("Pointer").AddComponent<PredictiveTumbakPointer>(),
        .mainMenuVCamera = AddVirtualCamera(scene, "Menu Camera", {0, 2.1f}, kMenuHalfHeight),
        .skinsMenuVCamera = AddVirtualCamera(scene, "Skins Camera", {0, -0.7f}, 4),
        .tumbakClimbingVCamera = climbingCamera,
        .environmentBackgroundGradient = AddSky(scene.AddObject("Sky")),
        .environmentObjects = AddScenery(scene.AddObject("Scenery")),
        .lootBoxPrefab = Prefab("LootBox", BuildLootBox)});
}

}  // namespace Brindlewick
