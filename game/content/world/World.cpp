/*
 * Builds the game scene's world from child sprites, and registers the prefabs from which rocks and
 * clouds are made. The functions run once for each root they fill; whatever must change later is
 * left to the three small components defined first. These ask GameContext for the state anew in
 * each frame, and treat a missing context like a state that is not theirs. They refer to sprites,
 * rocks and the ring through handles. Nothing here moves a rock or changes the game's state.
 */
#include "game/content/world/World.h"

#include "game/content/Depths.h"
#include "game/content/ui/Widgets.h"
#include "game/scene/GameContext.h"
#include "game/scene/environment/Cloud.h"
#include "game/scene/rocks/RockFactory.h"
#include "platform/engine/Time.h"
#include "platform/engine/animation/Tween.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/scene/Resources.h"

namespace Brindlewick {

using namespace engine;
using namespace GameScene;

namespace {

constexpr float kRockRadius = 0.5f;
constexpr char kScenery[] = "Art/Scenery/";

// There is no y, because AddScenery stands every prop at height 0. The place of a row in kProps
// matters too, as it becomes the drawing order.
struct Prop {
    const char* picture;
    float x;
    float scale;
};

/// From far to near.
constexpr Prop kProps[] = {{"Mountains", 0, 1}, {"Hills", 0, 1},           {"Tree", -2.9f, 0.75f},
                           {"Tree", 6.5f, 1},   {"Pine", 2.7f, 1},         {"Pine", 3.9f, 0.75f},
                           {"Pine", -4.6f, 1},  {"Tree", -7, 0.9f},        {"Bush", -1.9f, 0.8f},
                           {"Bush", 5, 1},      {"Signpost", 1.85f, 0.8f}, {"Flowers", 2.4f, 0.7f}};

/// Lets the painter keep the scenery in one texture at the main menu only: while climbing, the memory that this takes
/// would add to the climb's own peak, at each pause of the camera.
class StillAtTheMenu final : public Component {
public:
    void Add(SpriteRenderer& sprite) { _sprites.emplace_back(sprite); }

private:
    // Written in every frame and not just on a change, so a sprite added at any time gets the
    // right value in the next frame.
    void LateUpdate() override {
        const auto context = GameContext::Instance();
        const bool atTheMenu = context && context->GameState() == GameState_t::MainMenu;
        for (const Handle<SpriteRenderer>& sprite : _sprites)
            if (sprite) sprite->still = atTheMenu;
    }

    std::vector<Handle<SpriteRenderer>> _sprites;
};

/// Fades its sprite in on the skins screen, and out elsewhere.
class SkinsSpotlight final : public Component {
public:
    explicit SkinsSpotlight(SpriteRenderer& light) : _light(light) {}

private:
    void Update() override {
        constexpr float kBrightest = 0.6f, kChangePerSecond = 2;
        const auto context = GameContext::Instance();
        const float direction = context && context->GameState() == GameState_t::SkinsScreen ? 1 : -1;
        // The change is scaled by the frame's time, so the full fade from 0 to 0.6 takes 0.3
        // seconds at any frame rate. The clamp lets the fade turn round halfway when the screen is
        // left early.
        _light->color.a =
            std::clamp(_light->color.a + direction * kChangePerSecond * Time::DeltaTime(), 0.0f, kBrightest);
    }

    Handle<SpriteRenderer> _light;
};

// Puts the ring on the rock whose id follows that of the current rock, and hides it when there is
// no such rock. This sits on the ring's parent: the parent is moved, while the ring below it is
// scaled and switched on and off.
class NextRockMarker final : public Component {
public:
    explicit NextRockMarker(GameObject& ring) : _ring(ring) {}

private:
    void LateUpdate() override {
        const auto context = GameContext::Instance();
        const Rock* held = context ? context->CurrentRock() : nullptr;
        // With rock 7 held this looks for rock 8. Without a held rock the factory is not asked at
        // all.
        const Handle<Rock> next = held ? context->GetRockFactory()->GetRockById(held->RockId() + 1) : nullptr;
        _ring->SetActive(static_cast<bool>(next));
        // The exchange comes first, so that a missing rock is remembered as well. If rock 8
        // vanishes from view and is found again, it then counts as new, and the ring is placed and
        // grown once more. For an unchanged rock nothing below runs, so the growing is not
        // restarted in each frame.
        if (std::exchange(_marked, next) == next || !next) return;

        GetTransform().SetPosition(next->GetTransform().Position());
        // A tween still running for the previous rock would write the same scale as the new one.
        _growing.Kill();
        // OutBack swells a little beyond 1 before it settles there.
        _growing = Tween::Scale(*_ring, 0.5f, 1, 0.3f).SetEase(Ease::OutBack);
    }

    Handle<GameObject> _ring;
    Handle<Rock> _marked;
    Tween _growing;
};

}  // namespace

void RegisterWorldTemplates() {
    for (const std::string kind : {"Moss", "Ice", "Crystal", "Ember"}) {
        // The kind is captured by copy, because the loop's string is gone by the time a prefab is
        // built.
        Resources::RegisterPrefab("Prefabs/Rocks/" + kind, [kind](GameObject& root) {
            root.SetTag(Rock::kRockTag);
            root.AddComponent<SpriteRenderer>(Sprite::Load("Art/Rocks/" + kind)).order = Order::kRocks;
            root.AddComponent<Rock>(root.AddComponent<CircleCollider>(kRockRadius));
        });
    }
    Resources::RegisterPrefab(CloudFactory::kCloudPrefabPath,
                              [](GameObject& root) { root.AddComponent<Cloud>(root.AddComponent<SpriteRenderer>()); });
}

GameObject& AddScenery(GameObject& root) {
    GameObject& behind = root.AddChild("Behind");
    behind.GetTransform().localPosition.z = Depth::kScenery;
    // The drifting clouds pass behind these, and the climber in front of them, so that they are kept together.
    auto& still = behind.AddComponent<StillAtTheMenu>();
    // The orders run from 0 for the mountains to 11 for the flowers, so a later row covers an
    // earlier one. A new row shifts all that follow it.
    for (int order = 0; const Prop& prop : kProps)
        still.Add(AddSprite(behind, std::string(kScenery) + prop.picture,
                            {.position = {prop.x, 0}, .scale = prop.scale, .order = order++}));
    // A child of the root and not of Behind, so it keeps its own depth and is not handed to
    // StillAtTheMenu.
    AddSprite(root, std::string(kScenery) + "Ground", {.order = Order::kGround});
    return root;
}

void PrepareScenery() {
    // Each is drawn at its own scale, and the screen's size is what the window is expected to have.
    const float magnification = static_cast<float>(Screen::Size().y) / (2 * kMenuHalfHeight) / Sprite::kPixelsPerUnit;
    // The mountains and hills have scale 1 in kProps, so the magnification holds no factor for
    // them; a new scale there would have to be counted here too. A screen 1600 pixels high gives
    // 160 pixels to a unit, before the division by the sprite's own density.
    for (const char* picture : {"Mountains", "Hills", "Ground"})
        Sprite::Load(std::string(kScenery) + picture).Prepare(magnification);
}

void AddSkinsStage(GameObject& root) {
    AddSprite(root, "Art/Scenery/Pedestal");
    // The rays start fully transparent, as SkinsSpotlight raises only the alpha from there.
    auto& rays = AddSprite(root, "Art/LootBox/Rays",
                           {.position = {0, 1.1f}, .scale = 1.15f, .order = -1, .color = kWhite.WithAlpha(0)});
    Spin(rays, 40);
    root.AddComponent<SkinsSpotlight>(rays);
}

void AddNextRockMarker(GameObject& root) {
    GameObject& ring = root.AddChild("Ring");
    // Glow and target both hang below the ring, so they grow and vanish together, but only the
    // target spins.
    AddSprite(ring, "Art/Rocks/Glow", {.order = Order::kBehindRocks});
    Spin(AddSprite(ring, "Art/Rocks/Target", {.order = Order::kBehindRocks}), 9);
    root.AddComponent<NextRockMarker>(ring);
}

}  // namespace Brindlewick
