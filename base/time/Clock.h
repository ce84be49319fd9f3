// Where the process gets the time from, and what runs its timers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/time/DateTime.h"

namespace base {

/// Usable from any thread.
class Clock {
public:
    using AlarmId = std::uint64_t;

    /// The system's clock, unless it was replaced.
    static Clock& Current() { return *CurrentShared(); }
    static const std::shared_ptr<Clock>& CurrentShared();
    /// Holds until the globals are reset. Call it before anything else uses the clock.
    static void Replace(std::shared_ptr<Clock> clock);

    virtual ~Clock() = default;

    virtual DateTime UtcNow() const = 0;
    /// Never jumps. Only differences between readings mean something.
    virtual TimeSpan Monotonic() const = 0;
    /// How far the local time zone is ahead of UTC at that moment.
    virtual TimeSpan UtcOffsetAt(DateTime utc) const = 0;

    /// Calls `action` after `delay`, and then every `period` if that is above zero. Prefer Timer, which cancels itself.
    virtual AlarmId SetAlarm(TimeSpan delay, TimeSpan period, std::function<void()> action) = 0;
    virtual void CancelAlarm(AlarmId id) = 0;
    /// Drops every alarm, and waits for one that is ringing.
    virtual void StopAlarms() = 0;
};

}  // namespace base
