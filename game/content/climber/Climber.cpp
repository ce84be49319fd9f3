/*
 * Builds the climber around two animators that work side by side. The one on the root runs the
 * round's logic: its states carry behaviours, and triggers lead from one state to the next. The
 * one on the child "Art" plays the poses, and goes to the view and to the delight component. A
 * body for the fall waits on the root, switched off. The registration at the end ties the climber,
 * the tutorial hand and the skins to the paths under which they are found.
 */
#include "game/content/climber/ClimberRig.h"
#include "game/content/climber/ClimberTemplates.h"
#include "game/scene/climber/TumbakStateClimbing.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/Resources.h"

namespace Brindlewick {

using namespace engine;
using namespace GameScene;

namespace {

constexpr char kTutorialHandPath[] = "Prefabs/Tutorial/Hand";
// The hand anchors lie at x -1.5 and 1.5. The arm angles in the rig are worked out for that reach,
// so the two must change together.
constexpr float kHandSpan = 3;
constexpr float kStandingHeight = 1.5f;

/// The climber's delight at a perfect grab, and at a new skin.
class Delight final : public Component {
public:
    Delight(TumbakView& view, const ClimberRig& rig) : _view(view), _animator(rig.animator), _face(rig.face) {}

private:
    void Awake() override {
        Keep(GameContext::Instance()->OnScoreStreakBonusAdded.Subscribe([this](int) { _face->Beam(); }));
        Keep(_view->OnSkinApplied.Subscribe([this] {
            // The check keeps the cheer to the skins screen: a skin applied in another state
            // leaves the pose alone.
            if (GameContext::Instance()->GameState() == GameState_t::SkinsScreen) _animator->SetTrigger("Cheer");
        }));
    }

    Handle<TumbakView> _view;
    Handle<Animator> _animator;
    Handle<ClimberFace> _face;
};

/// Ends the fall out of sight, behind the ground. The sky follows the climber's height, and would race on for ever.
class FallingBody final : public RigidBody {
public:
    FallingBody() {
        gravity = {0, -30};
        // A small hop before the drop: against a gravity of 30, a speed of 1.5 lasts 0.05 s and
        // lifts the body by about 0.04.
        velocity = {0, 1.5f};
        momentOfInertia = 0.75f;
        centerOfMass = {0, -0.4f};
    }

private:
    void LateUpdate() override {
        constexpr float kFloor = -6;
        if (GetTransform().Position().y < kFloor) SetEnabled(false);
    }
};

GameObject& AddHandAnchor(GameObject& root, std::string name, float x) {
    GameObject& anchor = root.AddChild(std::move(name));
    anchor.GetTransform().localPosition.x = x;
    return anchor;
}

void AddLogic(GameObject& root) {
    auto& logic = root.AddComponent<Animator>();
    // The trigger names given to the first two behaviours must match the transitions out of their
    // states: "JumpToStart" is given "Climb", which leads to "Climbing". Fall and Win have no way
    // out.
    logic.AddState("Idle").AddBehaviour<TumbakStateIdle>("JumpToStart");
    logic.AddState("JumpToStart").AddBehaviour<TumbakStateJumpToStart>("Climb");
    logic.AddState("Climbing").AddBehaviour<TumbakStateClimbing>(kTutorialHandPath);
    logic.AddState("Fall").AddBehaviour<TumbakStateFall>();
    logic.AddState("Win").AddBehaviour<TumbakStateWin>();
    logic.AddTransition({"Idle", "JumpToStart", "JumpToStart"});
    logic.AddTransition({"JumpToStart", "Climbing", "Climb"});
    logic.AddTransition({"Climbing", "Fall", TumbakStateClimbing::kNextStateLose});
    logic.AddTransition({"Climbing", "Win", TumbakStateClimbing::kNextStateWin});
}

void BuildClimber(GameObject& root) {
    root.GetTransform().localPosition.y = kStandingHeight;
    AddLogic(root);
    // Off until something enables it, or gravity would pull the climber down while it stands or
    // climbs.
    root.AddComponent<FallingBody>().SetEnabled(false);

    const ClimberRig rig = BuildClimberRig(root.AddChild("Art"));
    auto& effects = root.AddComponent<TumbakVFX>(root.AddComponent<VeskEngineCore::GameObjectPool>(),
                                                 Prefab("NormalGrab", BuildNormalGrabEffect),
                                                 Prefab("PerfectGrab", BuildPerfectGrabEffect));
    auto& view = root.AddComponent<TumbakView>(
        TumbakView::Parts{.leftHandAnchor = AddHandAnchor(root, "LeftHand", -kHandSpan / 2),
                          .rightHandAnchor = AddHandAnchor(root, "RightHand", kHandSpan / 2),
                          .artAnimator = rig.animator,
                          .tumbakVfx = effects});
    root.AddComponent<Delight>(view, rig);
}

}  // namespace

void RegisterClimberTemplates() {
    Resources::RegisterPrefab(TumbakFactory::kTumbakPrefabPath, BuildClimber);
    Resources::RegisterPrefab(kTutorialHandPath, BuildTutorialHand);
    RegisterSkinTemplates();
}

}  // namespace Brindlewick
