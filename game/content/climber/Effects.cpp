/*
 * Builds the two grab effects and the tutorial hand, each as pictures under a root with one clip
 * that drives them all. The helpers take the unfinished clip, add a picture and its tracks, and
 * read the clip's length, so the length must be set before they run. The clip is handed to
 * PlayClip last, once all its tracks are in.
 */
#include "framework/ui/widgets/UIAppStringLabel.h"
#include "framework/utils/GameObjectPool.h"
#include "game/content/Depths.h"
#include "game/content/Motion.h"
#include "game/content/climber/ClimberTemplates.h"
#include "game/content/ui/Widgets.h"
#include "game/scene/climber/TumbakStateClimbing.h"
#include "platform/engine/text/Text.h"

namespace Brindlewick {

using namespace engine;

namespace {

/// Pictures that fly out from the rim of the rock, evenly spread.
struct Spray {
    const char* picture;
    int count;
    float firstAngle;
    float distance;
    float scale;
};

SpriteRenderer& AddFading(AnimationClip& clip, Node root, const std::string& picture, Color color = kWhite) {
    auto& sprite = AddSprite(root, "Art/Effects/" + picture, {.order = Order::kEffects, .color = color});
    clip.Drive(sprite.color.a, FadeOut(clip.Seconds()));
    return sprite;
}

void AddSpray(AnimationClip& clip, Node root, const Spray& spray) {
    constexpr float kRim = 0.45f;
    const float seconds = clip.Seconds();
    for (int i = 0; i < spray.count; ++i) {
        // Four pieces from 50 degrees on fly at 50, 140, 230 and 320. The float factor comes
        // first, or whole-number division would cut off parts of a degree.
        const float angle = spray.firstAngle + 360.0f * i / spray.count;
        const glm::vec2 from = Towards(angle) * kRim, to = Towards(angle) * spray.distance;
        auto& sprite = AddFading(clip, root, spray.picture);
        clip.MoveX(sprite, Burst(from.x, to.x, seconds))
            .MoveY(sprite, Burst(from.y, to.y, seconds))
            .Rotate(sprite, Burst(angle, angle + 100, seconds))
            .Scale(sprite, {{0.4f * seconds, spray.scale}, {seconds, 0.6f * spray.scale}});
    }
}

WorldText& AddWords(Node parent, std::string key, float size, Color color, int order) {
    GameObject& object = parent->AddChild("Words");
    auto& words = object.AddComponent<WorldText>(
        "",
        TextStyle{.size = size, .color = color, .outline = 0.1f, .outlineColor = Palette::kInk, .minSize = size / 2});
    words.order = order;
    words.size = {6.4f, 1};
    object.AddComponent<VeskEngineCore::UIAppStringLabel>(std::move(key));
    return words;
}

}  // namespace

void BuildNormalGrabEffect(GameObject& root) {
    constexpr float kSeconds = 0.35f;
    root.AddComponent<VeskEngineCore::PoolableGameObject>(root.Name());
    AnimationClip clip(kSeconds);
    clip.Scale(AddFading(clip, root, "Ring"), Burst(0.5f, 1, kSeconds));
    AddSpray(clip, root, {"Puff", 4, 50, 1, 0.55f});
    AddSpray(clip, root, {"Pebble", 5, 10, 1.2f, 0.7f});
    PlayClip(root, std::move(clip));
}

void BuildPerfectGrabEffect(GameObject& root) {
    constexpr float kSeconds = 0.65f;
    root.AddComponent<VeskEngineCore::PoolableGameObject>(root.Name());
    AnimationClip clip(kSeconds);
    auto& burst = AddFading(clip, root, "Burst");
    // Replaces the order that AddFading gave, so that the burst lies behind the rock and not over
    // it.
    burst.order = Order::kBehindRocks;
    // The pop overshoots to 0.97 at 0.12 s and rests at 0.85 from 0.2 s on.
    clip.Scale(burst, Pop(0.85f, 0.2f)).Rotate(burst, Burst(0, 30, kSeconds));
    clip.Scale(AddFading(clip, root, "Ring", Palette::kGold), Burst(0.5f, 1.8f, kSeconds));
    AddSpray(clip, root, {"Star", 6, 0, 1.6f, 0.6f});
    // Starts at 30 degrees, halfway between two stars, which lie 60 degrees apart.
    AddSpray(clip, root, {"Sparkle", 6, 30, 1.25f, 0.5f});

    // The label's own scale belongs to whoever mirrors the effect, so a holder does the moving.
    GameObject& holder = root.AddChild("Praise");
    auto& words = AddWords(holder, "grab.perfect", 0.55f, Palette::kGold, Order::kEffects + 1);
    words.size.x = 3.4f;
    // The words stay full until 0.5 s, while the pictures begin to fade at 0.29 s, so there is
    // time to read them.
    clip.Scale(holder, Pop(1, 0.2f))
        .MoveY(holder, Burst(0.7f, 1.3f, kSeconds))
        .Drive(words.style.color.a, {{0.5f, 1}, {kSeconds, 0}});
    PlayClip(root, std::move(clip));
}

void BuildTutorialHand(GameObject& root) {
    constexpr float kSeconds = 0.9f, kTouch = 0.25f;
    root.AddComponent<GameScene::FTUEPosition>();
    auto& ring = AddSprite(root, "Art/Effects/Ring", {.order = Order::kTutorial});
    auto& hand = AddSprite(root, "Art/Tutorial/Hand", {.order = Order::kTutorial + 1});
    AddWords(root, "tutorial.tap", 0.6f, kWhite, Order::kTutorial + 2).GetTransform().localPosition.y = -2.75f;
    // The ring waits for the touch at 0.25 s: its alpha leaps from 0 to 1 within 0.01 s, and its
    // growth takes the 0.65 s that are left. The hand is back at its first scale and height by
    // 0.55 s, so the loop starts again without a jump.
    PlayClip(root, AnimationClip(kSeconds, WrapMode::Loop)
                       .Scale(hand, {{0, 1}, {kTouch, 0.85f}, {0.55f, 1}})
                       .MoveY(hand, {{0, -0.15f}, {kTouch, 0}, {0.55f, -0.15f}})
                       .Scale(ring, Burst(0.15f, 0.7f, kSeconds - kTouch, kTouch))
                       .Drive(ring.color.a, {{kTouch - 0.01f, 0}, {kTouch, 1}, {kSeconds, 0}}));
}

}  // namespace Brindlewick
