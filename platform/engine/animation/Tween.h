// Tween: moves a value to its goal over some seconds of game time.
//
//     Tween::Move(door, open, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <memory>

#include "platform/engine/scene/Node.h"

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };

/// From 0 at `t` = 0 to 1 at `t` = 1.
float Eased(Ease ease, float t);

struct RunningTween;

/// A handle: letting go of it leaves the tween running. Tweens advance once a frame, after the animators, in the order
/// in which they were started. One whose target is destroyed ends without completing, so its callbacks may use the
/// target freely.
class Tween {
public:
    Tween() = default;

    static Tween Value(Object& target, float from, float to, float seconds, std::function<void(float)> apply);
    /// To a position in the world.
    static Tween Move(Node target, glm::vec3 to, float seconds);
    static Tween LocalMoveY(Node target, float to, float seconds);
    /// Sets the scale `from` at once.
    static Tween Scale(Node target, float from, float to, float seconds);

    /// Ease::OutQuad unless set.
    Tween SetEase(Ease ease) const;
    Tween SetDelay(float seconds) const;
    Tween OnComplete(std::function<void()> callback) const;

    bool IsRunning() const;
    /// Leaves the value where it is, and does not complete. Harmless when the tween is not running.
    void Kill() const;

private:
    std::weak_ptr<RunningTween> _tween;
};

}  // namespace engine
