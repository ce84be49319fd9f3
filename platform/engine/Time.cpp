/*
 * Keeps one set of clock values for the process, which move when a frame begins, so code within a
 * frame reads the same times. BeginFrame() turns the gap between two clock readings into real time
 * and, capped and then scaled, into game time. Start() resets the whole set, and SkipToPresent()
 * moves the mark from which the next frame measures.
 */
#include "platform/engine/Time.h"

#include <algorithm>
#include <utility>

#include "base/process/Global.h"
#include "base/time/Clock.h"

namespace engine {
namespace {

base::TimeSpan ReadClock() {
    return base::Clock::Current().Monotonic();
}

struct TimeState {
    base::TimeSpan startup = ReadClock();
    base::TimeSpan lastFrame = startup;
    base::TimeSpan unscaled{};
    float unscaledDelta = 0;
    float delta = 0;
    double now = 0;
    float scale = 1;
    int frameCount = 0;
    int targetFrameRate = Time::kDefaultFrameRate;
};

TimeState& State() {
    return base::Global<TimeState>();
}

}  // namespace

float Time::DeltaTime() {
    return State().delta;
}

double Time::Now() {
    return State().now;
}

float Time::Scale() {
    return State().scale;
}

void Time::SetScale(float scale) {
    State().scale = std::max(0.0f, scale);
}

float Time::UnscaledDeltaTime() {
    return State().unscaledDelta;
}

base::TimeSpan Time::Unscaled() {
    return State().unscaled;
}

double Time::RealtimeSinceStartup() {
    const base::TimeSpan startup = State().startup;
    return base::TotalSeconds(ReadClock() - startup);
}

int Time::FrameCount() {
    return State().frameCount;
}

int Time::TargetFrameRate() {
    return State().targetFrameRate;
}

void Time::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate;
}

void Time::Start() {
    // The fresh state reads the clock again, and also puts scale and target frame rate back to
    // their defaults.
    State() = {};
}

void Time::BeginFrame() {
    auto& state = State();
    const base::TimeSpan reading = ReadClock();
    const base::TimeSpan elapsed = reading - std::exchange(state.lastFrame, reading);
    state.unscaled += elapsed;
    state.unscaledDelta = static_cast<float>(base::TotalSeconds(elapsed));
    // The cap comes before the scale: a stall of 0.5 s at scale 2 gives 1/15 * 2, about 0.133 s.
    state.delta = std::min(state.unscaledDelta, kMaxDeltaTime) * state.scale;
    state.now += state.delta;
    ++state.frameCount;
}

void Time::SkipToPresent() {
    // The time since the last mark then enters neither clock.
    State().lastFrame = ReadClock();
}

}  // namespace engine
