// Curves that the effects share.
#pragma once

#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "platform/engine/animation/Curve.h"

namespace Brindlewick {

/// Shoots away from `from` at the time `start`, and slows down into `to`.
inline engine::Curve Burst(float from, float to, float seconds, float start = 0) {
    return {{.time = start, .value = from, .outTangent = 2.6f * (to - from) / seconds}, {start + seconds, to}};
}

/// Grows from nothing to a little more than `to`, and settles.
inline engine::Curve Pop(float to, float seconds, float start = 0) {
    return {{.time = start, .value = 0, .outTangent = 3 * to / seconds},
            {start + 0.6f * seconds, 1.14f * to},
            {start + seconds, to}};
}

/// An opacity that is full for the first part of its time, and gone at the end.
inline engine::Curve FadeOut(float seconds) {
    return {{0.45f * seconds, 1}, {seconds, 0}};
}

inline glm::vec2 Towards(float degrees) {
    return {glm::cos(glm::radians(degrees)), glm::sin(glm::radians(degrees))};
}

}  // namespace Brindlewick
