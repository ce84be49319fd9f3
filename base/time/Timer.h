// Timer: a one-shot or periodic alarm on the current clock, cancelled when the timer dies.
#pragma once

#include "base/time/Clock.h"

namespace base {

/// The action runs on the clock's timer thread, which all timers share, so it must be short. Its exception is reported
/// as an unobserved task fault. Cancelling does not wait for an action that has begun: hold its target weakly.
class [[nodiscard]] Timer {
public:
    static Timer Once(TimeSpan delay, std::function<void()> action);
    static Timer Periodic(TimeSpan firstDelay, TimeSpan period, std::function<void()> action);

    Timer() = default;
    Timer(Timer&&) noexcept = default;
    Timer& operator=(Timer&& other) noexcept;
    ~Timer() { Cancel(); }

    void Cancel();

private:
    std::weak_ptr<Clock> _clock;
    Clock::AlarmId _id = 0;
};

}  // namespace base
