/*
 * Builds the climber's body as a tree of sprites and turns a table of poses into looping clips.
 * The bones come first, then the outlets on which skins hang their pieces, then one animator state
 * for each row of the table. Each bone's rotation sways between the row's two poses. The clips
 * also set the mood and the hands' pictures, while the face picks its own picture in every late
 * update from the mood, a short beam and a blink.
 */
#include "game/content/climber/ClimberRig.h"

#include <array>
#include <cmath>

#include "framework/ui/ViewWithOutlets.h"
#include "game/content/Depths.h"
#include "platform/engine/Time.h"

namespace Brindlewick {

using namespace engine;
using enum ClimberFace::Mood;

namespace {

constexpr float kPoseBlendSeconds = 0.12f;

struct SideBones {
    SpriteRenderer &upperArm, &forearm, &hand, &leg;
};

struct Bones {
    SpriteRenderer &torso, &back, &tail, &head;
    /// Left, then right.
    std::array<SideBones, 2> sides;
    ClimberFace& face;
};

/// Degrees, each from the parent bone. A positive angle lifts a limb.
struct SidePose {
    float shoulder, elbow, wrist, leg;
    bool grips = false;
};

struct Pose {
    std::array<SidePose, 2> sides;
    float head, tail;
    ClimberFace::Mood mood = Calm;
};

/// With the palm exactly on its anchor, as it must be all through the climb.
constexpr SidePose Reaching(float leg, bool grips = false) {
    // With the bone offsets below, the hand lies at x = 0.3 + 0.68 cos 5.5 + 0.68 cos 39.7 = 1.5
    // and at y = -0.7 + 0.2 + 0.68 sin 5.5 + 0.68 sin 39.7 = 0, which is the right anchor; the
    // mirror gives the left one. The arm angles are the same in both poses of a swing, so the sway
    // can't pull the hand away.
    return {5.5f, 34.2f, 0, leg, grips};
}

/// It sways from one pose to the other and back.
struct Animation {
    const char* name;
    float seconds;
    // Only angles are read from `other`. The mood and the grips of `pose` hold through the whole
    // loop, so Jump stays Happy though its `other` is Calm by default.
    Pose pose, other;
};

// The left side comes first in a pose, so in RightSwing it is the left hand that grips. Each name
// is also the trigger of its state.
constexpr Animation kAnimations[] = {
    {"Idle", 1.2f, {{{{-6, -52, 10, 0}, {-5, 60, 5, 0}}}, 4, -20}, {{{{-8, -48, 10, 0}, {8, 78, 18, 0}}}, -3, -10}},
    {"Wardrobe",
     2,
     {{{{-4, -128, 0, 0, true}, {-4, -128, 0, 0, true}}}, 5, -30},
     {{{{-1, -130, 0, 0}, {-1, -130, 0, 0}}}, -4, -14}},
    {"Cheer", 0.6f, {{{{10, 34, 0, 4}, {10, 34, 0, 4}}}, 0, -10, Happy}, {{{{26, 48, 0, 10}, {26, 48, 0, 10}}}, -5, 0}},
    {"Jump", 1, {{Reaching(-8), {-10, -25, 0, 35}}, 8, -40, Happy}, {{Reaching(0), {0, 0, 0, 45}}, 4, -25}},
    {"RightSwing", 0.9f, {{Reaching(22, true), Reaching(-2)}, -8, -41}, {{Reaching(34), Reaching(-14)}, -4, -29}},
    {"LeftSwing", 0.9f, {{Reaching(-2), Reaching(22, true)}, 8, -21}, {{Reaching(-14), Reaching(34)}, 4, -9}},
    {"Fall",
     0.2f,
     {{{{40, 15, 20, 65}, {2, 60, -20, 30}}}, -2, -15, Scared},
     {{{{20, 35, 20, 45}, {22, 40, -20, 50}}}, 2, 5}},
};

SpriteRenderer& AddBone(Node parent, const std::string& picture, glm::vec2 position, int depth) {
    // Depths go in tens, which leaves room over a bone for the face and for a skin's piece.
    return AddSprite(parent, "Art/Climber/" + picture, {.position = position, .order = Order::kClimber + depth});
}

/// The left side is the right one in a mirror.
SideBones AddSide(Node torso, std::string name, float mirror) {
    GameObject& side = torso->AddChild(std::move(name));
    // The mirror turns the angles too, so one set of offsets and signs serves both sides: a
    // positive angle lifts a left limb as well.
    side.GetTransform().localScale.x = mirror;
    auto& upperArm = AddBone(side, "UpperArm", {0.3f, 0.2f}, 30);
    auto& forearm = AddBone(upperArm, "Forearm", {0.68f, 0}, 40);
    return {upperArm, forearm, AddBone(forearm, "HandOpen", {0.68f, 0}, 70), AddBone(side, "Leg", {0.17f, -0.3f}, 20)};
}

Bones AddBones(GameObject& root) {
    auto& torso = AddBone(root, "Torso", {0, -0.7f}, 50);
    auto& back = torso.GetGameObject().AddChild("Back").AddComponent<SpriteRenderer>();  // Only skins draw on it.
    back.order = Order::kClimber;
    auto& head = AddBone(torso, "Head", {0, 0.36f}, 60);
    auto& face = head.GetGameObject().AddComponent<ClimberFace>(AddBone(head, "FaceCalm", {0, 0}, 61));
    return {torso,
            back,
            AddBone(torso, "Tail", {0.2f, -0.26f}, 10),
            head,
            {AddSide(torso, "Left", -1), AddSide(torso, "Right", 1)},
            face};
}

void AddOutlets(GameObject& root, const Bones& bones) {
    std::vector<VeskEngineCore::ViewWithOutlets::NamedOutlet> outlets;
    // An outlet's name is the prefix plus the object's own name, as in "LeftUpperArm", and a skin
    // looks its bones up by it. The hands get no outlet, so a skin can't dress them.
    const auto add = [&outlets](const std::string& prefix, std::initializer_list<const SpriteRenderer*> group) {
        for (const auto* bone : group)
            outlets.push_back({prefix + bone->GetGameObject().Name(), bone->GetGameObject()});
    };
    add("", {&bones.torso, &bones.back, &bones.tail, &bones.head});
    for (const SideBones& side : bones.sides)
        add(side.leg.GetGameObject().Parent()->Name(), {&side.upperArm, &side.forearm, &side.leg});
    root.AddComponent<VeskEngineCore::ViewWithOutlets>(outlets);
}

AnimationClip MakeClip(const Bones& bones, const Animation& animation) {
    AnimationClip clip(animation.seconds, WrapMode::Loop);
    const auto sway = [&](Node bone, float from, float to) {
        clip.Rotate(bone, Curve::Sway(from, to, animation.seconds));
    };
    sway(bones.head, animation.pose.head, animation.other.head);
    sway(bones.tail, animation.pose.tail, animation.other.tail);
    // Captures the face itself, not `bones`, which is gone by the time the clip plays. The hands
    // below follow the same rule.
    clip.At(0, [&face = bones.face, mood = animation.pose.mood] { face.SetMood(mood); });

    for (int i = 0; i < 2; ++i) {
        const SideBones& side = bones.sides[i];
        const SidePose &from = animation.pose.sides[i], &to = animation.other.sides[i];
        sway(side.upperArm, from.shoulder, to.shoulder);
        sway(side.forearm, from.elbow, to.elbow);
        sway(side.hand, from.wrist, to.wrist);
        sway(side.leg, from.leg, to.leg);
        const Sprite shape = Sprite::Load(from.grips ? "Art/Climber/HandGrip" : "Art/Climber/HandOpen");
        clip.At(0, [&hand = side.hand, shape] { hand.sprite = shape; });
    }
    return clip;
}

}  // namespace

void ClimberFace::Beam() {
    // A second call while it beams starts the 0.6 s afresh, and doesn't add to it.
    _beamsUntil = Time::Now() + 0.6;
}

void ClimberFace::LateUpdate() {
    // The eyes are shut for the last 0.12 s of every 3.4 s.
    const bool blinks = std::fmod(Time::Now(), 3.4) > 3.28;
    // The order is the priority: fear hides a beam, and a happy face or a beam hides a blink.
    const char* picture = _mood == Scared                               ? "Art/Climber/FaceScared"
                          : _mood == Happy || Time::Now() < _beamsUntil ? "Art/Climber/FaceHappy"
                          : blinks                                      ? "Art/Climber/FaceBlink"
                                                                        : "Art/Climber/FaceCalm";
    _renderer->sprite = Sprite::Load(picture);
}

ClimberRig BuildClimberRig(GameObject& root) {
    const Bones bones = AddBones(root);
    AddOutlets(root, bones);

    auto& animator = root.AddComponent<Animator>();
    for (const Animation& animation : kAnimations) {
        animator.AddState(animation.name, MakeClip(bones, animation));
        animator.AddTransition({.to = animation.name, .trigger = animation.name, .blendSeconds = kPoseBlendSeconds});
    }
    // Has no trigger: the cheer passes into the wardrobe pose by itself, with a blend of 0.24 s.
    animator.AddTransition({.from = "Cheer", .to = "Wardrobe", .blendSeconds = 2 * kPoseBlendSeconds});
    return {animator, bones.face};
}

}  // namespace Brindlewick
