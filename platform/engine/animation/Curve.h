// Curve: a value that changes over time, through keyframes.
#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    /// The slopes before and after the key.
    float inTangent = 0;
    float outTangent = 0;

    bool operator==(const Keyframe&) const = default;
};

/// What a curve does outside its keys, and a clip at its end.
enum class WrapMode { Clamp, Loop };

/// Cubic between its keys, so with flat tangents it eases out of each key and into the next.
struct Curve {
    Curve() = default;
    Curve(float constant) : keys{{0, constant}} {}
    Curve(std::initializer_list<Keyframe> keyframes) : keys(keyframes) {}

    /// Straight lines between the keys.
    static Curve Linear(std::initializer_list<Keyframe> keyframes);
    /// From `from` to `to` and back in `period`, for ever.
    static Curve Sway(float from, float to, float period);

    /// 0 without keys.
    float Evaluate(float time) const;
    bool operator==(const Curve&) const = default;

    /// In the order of their times.
    std::vector<Keyframe> keys;
    WrapMode preWrap = WrapMode::Clamp;
    WrapMode postWrap = WrapMode::Clamp;
};

}  // namespace engine
