// The engine's clocks and the frame counter. Main thread only, unless a function says otherwise.
#pragma once

#include "base/time/TimeSpan.h"

namespace engine {

class Time {
public:
    /// The longest step of game time. After a stall the game goes on from where it was, instead of leaping ahead.
    static constexpr float kMaxDeltaTime = 1.0f / 15;
    static constexpr int kDefaultFrameRate = 60;

    /// Seconds of game time that this frame covers: capped, then scaled.
    static float DeltaTime();
    /// Seconds of game time up to this frame.
    static double Now();
    static float Scale();
    /// 0 stops game time.
    static void SetScale(float scale);

    /// The seconds since the previous frame, neither capped nor scaled.
    static float UnscaledDeltaTime();
    /// Real time up to this frame, less the time that the app was paused.
    static base::TimeSpan Unscaled();
    /// Seconds since the app started, read from the clock now. Any thread.
    static double RealtimeSinceStartup();

    /// 1 during the first frame.
    static int FrameCount();

    static int TargetFrameRate();
    /// A rate below 1 asks for the default.
    static void SetTargetFrameRate(int framesPerSecond);

private:
    friend class Application;

    static void Start();
    static void BeginFrame();
    static void SkipToPresent();
};

}  // namespace engine
