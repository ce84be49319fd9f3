// ManualClock: a clock that moves only when a test says so.
#pragma once

#include <mutex>

#include "base/time/AlarmQueue.h"

namespace test {

class ManualClock : public base::Clock {
public:
    /// 2024-03-15 12:00:00 UTC, in a time zone without an offset.
    ManualClock();

    /// Rings the alarms that fall due on the way, on the calling thread, each at its own time.
    void Advance(base::TimeSpan span);
    /// Sets the calendar, as a user would; alarms and monotonic time are not affected.
    void SetUtcNow(base::DateTime now);
    void SetUtcOffset(base::TimeSpan offset);

    base::DateTime UtcNow() const override;
    base::TimeSpan Monotonic() const override;
    base::TimeSpan UtcOffsetAt(base::DateTime utc) const override;
    AlarmId SetAlarm(base::TimeSpan delay, base::TimeSpan period, std::function<void()> action) override;
    void CancelAlarm(AlarmId id) override;
    void StopAlarms() override;

private:
    base::AlarmQueue::Action AdvanceToNextAlarm(base::TimeSpan limit);

    mutable std::mutex _mutex;
    base::DateTime _utcAtZero;
    base::TimeSpan _elapsed{};
    base::TimeSpan _utcOffset{};
    base::AlarmQueue _alarms;
};

}  // namespace test
