// The climber's body: its bones, its face and its animations. docs/art.md has the measures.
#pragma once

#include "platform/engine/animation/Animator.h"
#include "platform/engine/render/Renderer.h"

namespace Brindlewick {

/// Shows a mood. A calm face blinks, and beams for a moment when told to.
class ClimberFace final : public engine::Component {
public:
    enum class Mood { Calm, Happy, Scared };

    explicit ClimberFace(engine::SpriteRenderer& renderer) : _renderer(renderer) {}

    void SetMood(Mood mood) { _mood = mood; }
    void Beam();

private:
    void LateUpdate() override;

    engine::Handle<engine::SpriteRenderer> _renderer;
    Mood _mood = Mood::Calm;
    double _beamsUntil = 0;
};

struct ClimberRig {
    /// Its states answer to the triggers Idle, Wardrobe, Cheer, Jump, LeftSwing, RightSwing and Fall.
    engine::Animator& animator;
    ClimberFace& face;
};

/// Also gives `root` a ViewWithOutlets, whose outlets are named after the bones; "Left" or "Right" comes before a
/// limb's.
ClimberRig BuildClimberRig(engine::GameObject& root);

}  // namespace Brindlewick
