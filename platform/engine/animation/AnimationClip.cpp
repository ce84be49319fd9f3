/*
 * Builds a clip from tracks, each a curve with a function that writes its value, and from timed
 * events. The animator calls RememberPose() as it enters a state, then Pose() and RunEvents() each
 * frame. Tracks that can read their value blend from the remembered one; the others are written
 * outright.
 */
#include "platform/engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Console.h"

namespace engine {

AnimationClip& AnimationClip::Drive(Curve curve, std::function<void(float)> write, std::function<float()> read) {
    _tracks.push_back({std::move(curve), std::move(write), std::move(read)});
    return *this;
}

AnimationClip& AnimationClip::Drive(float& value, Curve curve) {
    return Drive(
        std::move(curve), [&value](float next) { value = next; }, [&value] { return value; });
}

AnimationClip& AnimationClip::Rotate(Node target, Curve curve) {
    glm::quat& rotation = target->GetTransform().localRotation;
    // Evaluated before the curve is moved away. With a curve that begins at 350, an angle of -10
    // is read as 350, so the blend does not make a full turn.
    const float first = curve.Evaluate(0);
    // Read within half a turn of where the curve begins, so that a blend takes the short way round.
    return Drive(
        std::move(curve), [&rotation](float degrees) { rotation = RotationZ(degrees); },
        [&rotation, first] { return first + std::remainder(AngleZ(rotation) - first, 360.0f); });
}

AnimationClip& AnimationClip::Scale(Node target, Curve curve) {
    glm::vec3& scale = target->GetTransform().localScale;
    return Drive(
        std::move(curve),
        [&scale](float next) {
            scale = {next, next, 1};
        },
        [&scale] { return scale.y; });
}

AnimationClip& AnimationClip::At(float time, std::function<void()> action) {
    // Inserting behind equal times lets events at the same time run in the order in which they
    // were added.
    _events.insert(std::ranges::upper_bound(_events, time, {}, &TimedEvent::time), {time, std::move(action)});
    return *this;
}

void AnimationClip::RememberPose() {
    for (Track& track : _tracks)
        if (track.read) track.blendFrom = track.read();
}

void AnimationClip::Pose(double elapsed, float weight) const {
    const bool loops = _wrap == WrapMode::Loop && _seconds > 0;
    // At 3 s, a looping clip of 1.2 s is posed at about 0.6 and a clamped one at 1.2.
    const auto time = static_cast<float>(loops ? std::fmod(elapsed, _seconds) : std::min<double>(elapsed, _seconds));
    for (const Track& track : _tracks) {
        const float value = track.curve.Evaluate(time);
        track.write(track.read ? glm::mix(track.blendFrom, value, weight) : value);
    }
}

void AnimationClip::RunEvents(double from, double to) const {
    const bool loops = _wrap == WrapMode::Loop && _seconds > 0;
    // Starts with the pass that holds `from`. From 1.0 to 1.4 in a loop of 1.2 s, the first pass
    // runs an event at 1.1, and the second, starting at 1.2, one at 0.1.
    double passStart = loops ? std::floor(from / _seconds) * _seconds : 0;
    do {
        for (const TimedEvent& event : _events)
            if (passStart + event.time >= from && passStart + event.time < to) RunLogged(event.action);
        passStart += _seconds;
    } while (loops && passStart < to);
}

}  // namespace engine
