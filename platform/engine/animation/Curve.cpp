/*
 * Evaluates keyframed curves: it wraps the time into the range of the keys if asked to, finds the
 * two keys around it, and joins them with a cubic that honours their tangents.
 */
#include "platform/engine/animation/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

Curve Curve::Linear(std::initializer_list<Keyframe> keyframes) {
    Curve curve(keyframes);
    for (std::size_t i = 1; i < curve.keys.size(); ++i) {
        Keyframe &before = curve.keys[i - 1], &after = curve.keys[i];
        // Two keys at one time make a step and have no slope; the check avoids dividing by zero.
        if (after.time > before.time)
            before.outTangent = after.inTangent = (after.value - before.value) / (after.time - before.time);
    }
    return curve;
}

Curve Curve::Sway(float from, float to, float period) {
    Curve curve{{0, from}, {period / 2, to}, {period, from}};
    curve.preWrap = curve.postWrap = WrapMode::Loop;
    return curve;
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    const float start = keys.front().time, span = keys.back().time - start;
    const bool wraps = time < start ? preWrap == WrapMode::Loop : time > start + span && postWrap == WrapMode::Loop;
    // With keys from 0 to 2, a time of -0.5 becomes 1.5, since floor gives -1.
    if (wraps && span > 0) time -= span * std::floor((time - start) / span);

    // The first key strictly later than `time`, so `length` below is never zero.
    const auto after = std::ranges::upper_bound(keys, time, {}, &Keyframe::time);
    if (after == keys.begin()) return after->value;
    const auto before = after - 1;
    if (after == keys.end()) return before->value;

    const float length = after->time - before->time;
    // Tangents are slopes over time while `t` runs from 0 to 1, hence the factor `length`.
    const float t = (time - before->time) / length, rest = 1 - t;
    return before->value + (after->value - before->value) * t * t * (3 - 2 * t) +
           length * t * rest * (before->outTangent * rest - after->inTangent * t);
}

}  // namespace engine
