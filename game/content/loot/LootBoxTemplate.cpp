/*
 * Builds the loot box screen around one clip of 3.6 s. Each helper adds pictures to the root and
 * their tracks to that clip, timed around the same few moments, above all the opening at 1.4 s.
 * The sparkles and the floating prize loop in clips of their own, so they go on after the main
 * one. Events in the main clip call the listener, and the LootBox component is given that
 * listener, the prize image and the two buttons.
 */
#include "game/content/loot/LootBoxTemplate.h"

#include "game/content/Motion.h"
#include "game/content/ui/Widgets.h"
#include "game/scene/loot/LootBox.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/ui/Builders.h"

namespace Brindlewick {

using namespace engine;
using GameScene::LootBox;
using Listener = GameScene::LootBoxAnimationCompleteListener;

namespace {

// Seconds from the beginning.
constexpr float kOpen = 1.4f, kComplete = 2.3f, kSettled = 3.6f;

constexpr glm::vec2 kBoxFoot{0, -360}, kPrizeCenter{0, 290};
constexpr float kBoxScale = 1.3f;
/// Above the foot, before the box is scaled.
constexpr float kRimHeight = 166;
constexpr Color kBackdrop = Color::Hex(0x4A2F86);

/// At its own size times `scale`, held by its own pivot.
Image& AddPicture(Node parent, const std::string& path, glm::vec2 position, float scale = 1, Color tint = kWhite) {
    const Sprite sprite = Sprite::Load("Art/" + path);
    return AddImage(parent, "Art/" + path,
                    {.pivot = sprite.pivot, .position = position, .sizeDelta = sprite.Size() * scale}, tint);
}

Curve FadeInAtOpening(float seconds) {
    // Holds 0 until the box opens, so the light that it drives can't be seen before.
    return {{kOpen, 0}, {kOpen + seconds, 1}};
}

/// From side to side, ever harder, until the box opens.
Curve Shaking() {
    Curve curve;
    float side = 1;
    // The gaps shrink with time while the swing grows by 7 degrees a second: 0 at 0.25 s, -0.82 at
    // 0.3675 s. A gap stays above 0.06 s, so the loop ends, and its last key lies before the one
    // that sets the box upright.
    for (float time = 0.25f; time < kOpen - 0.05f; time += 0.13f - 0.05f * time, side = -side)
        curve.keys.push_back({time, side * 7 * (time - 0.25f)});
    curve.keys.push_back({kOpen, 0});
    return curve;
}

void AddLight(AnimationClip& clip, Node root) {
    Image& rays = AddPicture(root, "LootBox/Rays", kPrizeCenter, 2.3f);
    Spin(rays, 30);
    clip.Drive(rays.color.a, FadeInAtOpening(0.4f));
    clip.Drive(AddPicture(root, "LootBox/Glow", kPrizeCenter, 2.2f).color.a, FadeInAtOpening(0.3f));
}

void AddBox(AnimationClip& clip, Node root) {
    // Has no size of its own: it gives the beam, the body and the lid one origin at the foot, so
    // that they shake and scale as one.
    GameObject& box = AddRect(root, "Box", Placement::Centered(kBoxFoot, {0, 0}));
    clip.Drive(AddPicture(box, "LootBox/Beam", {0, kRimHeight - 8}).color.a, FadeInAtOpening(0.12f));
    AddPicture(box, "LootBox/Body", {0, 0});
    clip.Rotate(box, Shaking())
        .Scale(box,
               {{0, 0.7f * kBoxScale}, {0.25f, kBoxScale}, {kOpen, 1.12f * kBoxScale}, {kOpen + 0.15f, kBoxScale}});

    Image& lid = AddPicture(box, "LootBox/Lid", {0, kRimHeight});
    // As a child of the box the lid shakes along until 1.4 s, and its path is in the box's scaled
    // units.
    clip.MoveX(lid, Curve::Linear({{kOpen, 0}, {kOpen + 0.7f, 620}}))
        .MoveY(lid, Burst(kRimHeight, 620, 0.7f, kOpen))
        .Rotate(lid, Curve::Linear({{kOpen, 0}, {kOpen + 0.7f, -150}}));
}

void AddConfetti(AnimationClip& clip, Node root) {
    constexpr Color kColors[] = {Palette::kGold, Color::Hex(0x5CCB6B), Color::Hex(0xFF6B6B), Palette::kSky};
    constexpr int kCount = 28;
    // The rim is scaled with the box: -360 + 166 * 1.3 = -144.2.
    const glm::vec2 mouth = kBoxFoot + glm::vec2(0, kRimHeight * kBoxScale);
    for (int i = 0; i < kCount; ++i) {
        // Lies between 520 and 999: piece 1 gets 657, and piece 4 gets 520 + 548 % 480 = 588.
        const float reach = 520 + i * 137 % 480;  // Uneven, but the same every time.
        const glm::vec2 top = mouth + Towards(62 + 56.0f * i / (kCount - 1)) * reach;
        Image& piece = AddPicture(root, "Effects/Confetti", mouth, 1.1f, kColors[i % std::size(kColors)]);

        Curve height = Burst(mouth.y, top.y, 0.6f, kOpen);
        height.keys.push_back({.time = kSettled, .value = top.y - 520, .inTangent = -450});
        // Odd pieces turn up to 1500 degrees and even ones down to -500, so neighbours spin
        // opposite ways. The alpha is 0 until the opening, or the pieces would show at the mouth
        // while the box shakes.
        clip.MoveX(piece, Burst(mouth.x, top.x * 1.15f, 1.2f, kOpen))
            .MoveY(piece, height)
            .Rotate(piece, Curve::Linear({{kOpen, reach}, {kSettled, i % 2 ? 1500.0f : -500.0f}}))
            .Drive(piece.color.a, {{kOpen - 0.01f, 0}, {kOpen, 1}, {kSettled - 0.6f, 1}, {kSettled, 0}});
    }
}

Image& AddPrize(AnimationClip& clip, Node root) {
    GameObject& prize = AddRect(root, "Prize", Placement::Centered(kPrizeCenter, {0, 0}));
    // The scale is 0 until LootBox's own delay has passed, which keeps the prize hidden until
    // then.
    clip.Scale(prize, Pop(1, 0.45f, LootBox::kShowcaseDelaySeconds))
        .MoveY(prize, Burst(-100, kPrizeCenter.y, 0.45f, LootBox::kShowcaseDelaySeconds));

    for (int i = 0; i < 7; ++i) {
        // From 1 s to 2.02 s, so the sparkles drift out of step.
        const float period = 1 + 0.17f * i;
        Image& sparkle = AddPicture(prize, "Effects/Sparkle", Towards(155 + 257.0f * i) * (310.0f + i % 3 * 30));
        PlayClip(sparkle, AnimationClip(period, WrapMode::Loop).Scale(sparkle, Curve::Sway(0.35f, 1, period)));
    }
    auto& showcase = AddRect(prize, "Showcase", Placement::Centered({0, 0}, {512, 512})).AddComponent<Image>();
    // The main clip moves the parent and this one the picture inside it, so the two don't fight
    // over one position.
    PlayClip(showcase, AnimationClip(2.4f, WrapMode::Loop).MoveY(showcase, Curve::Sway(-10, 10, 2.4f)));
    return showcase;
}

void AddEvents(AnimationClip& clip, Listener& listener) {
    const auto at = [&](float time, void (Listener::*event)()) {
        clip.At(time, [&listener, event] { (listener.*event)(); });
    };
    at(0, &Listener::OnAnticipateSound);
    for (const float time : {0.5f, 0.85f, 1.15f}) at(time, &Listener::SoftVibrate);
    at(kOpen, &Listener::OnOpenSound);
    at(kOpen, &Listener::HardVibrate);
    // Comes 1.3 s before the clip ends, so the confetti still falls when the listener hears of it.
    at(kComplete, &Listener::OnAnimationComplete);
}

}  // namespace

void BuildLootBox(GameObject& root) {
    root.AddComponent<Canvas>().order = 1;
    AddFill(root, "Backdrop", kBackdrop);

    auto& listener = root.AddComponent<Listener>();
    AnimationClip clip(kSettled);
    AddLight(clip, root);
    AddBox(clip, root);
    AddConfetti(clip, root);
    Image& showcase = AddPrize(clip, root);
    AddEvents(clip, listener);
    PlayClip(root, std::move(clip));

    // The two buttons lie 440 apart and are 400 wide, which leaves a gap of 40.
    const auto below = [](float x) { return Placement::At(Anchor::kBottom, {x, 230}, {400, 150}); };
    root.AddComponent<LootBox>(LootBox::Parts{
        .showcaseSprite = showcase,
        .animationCompleteListener = listener,
        .doneButton = WithClickSound(AddTextButton(root, "Done", ButtonColor::Green, "lootbox.done", below(220))),
        .costumesButton =
            WithClickSound(AddTextButton(root, "Costumes", ButtonColor::Violet, "lootbox.costumes", below(-220)))});
}

}  // namespace Brindlewick
