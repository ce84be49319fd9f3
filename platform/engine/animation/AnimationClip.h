// AnimationClip: curves that drive scene objects, and events at set times.
//
//     AnimationClip(1.2f, WrapMode::Loop).Rotate(arm, {{0, 0}, {0.6f, 40}, {1.2f, 0}}).At(0.6f, [] { ... })
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/animation/Curve.h"
#include "platform/engine/scene/Node.h"

namespace engine {

/// What a clip drives must live as long as its animator: normally the animator's own object or one below it.
class AnimationClip {
public:
    AnimationClip() = default;
    explicit AnimationClip(float seconds, WrapMode wrap = WrapMode::Clamp) : _seconds(seconds), _wrap(wrap) {}

    /// With `read`, the value can blend in from what it was when the clip began.
    AnimationClip& Drive(Curve curve, std::function<void(float)> write, std::function<float()> read = {});
    AnimationClip& Drive(float& value, Curve curve);
    // These drive the local placement. Angles are degrees.
    AnimationClip& Rotate(Node target, Curve curve);
    AnimationClip& MoveX(Node target, Curve curve) {
        return Drive(target->GetTransform().localPosition.x, std::move(curve));
    }
    AnimationClip& MoveY(Node target, Curve curve) {
        return Drive(target->GetTransform().localPosition.y, std::move(curve));
    }
    AnimationClip& Scale(Node target, Curve curve);

    /// Runs `action` whenever the clip passes that time. No event is skipped by a long frame.
    AnimationClip& At(float time, std::function<void()> action);

    float Seconds() const { return _seconds; }

private:
    friend class Animator;

    struct Track {
        Curve curve;
        std::function<void(float)> write;
        std::function<float()> read;
        float blendFrom = 0;
    };

    struct TimedEvent {
        float time;
        std::function<void()> action;
    };

    void RememberPose();
    /// At `weight` 0 the remembered pose shows, and at 1 the clip's own.
    void Pose(double elapsed, float weight) const;
    /// Those from `from` up to but not including `to`.
    void RunEvents(double from, double to) const;

    float _seconds = 0;
    WrapMode _wrap = WrapMode::Clamp;
    std::vector<Track> _tracks;
    std::vector<TimedEvent> _events;  // In the order of their times.
};

}  // namespace engine
