/*
 * Keeps time as a span since the start, from which the calendar is derived by adding it to
 * `_utcAtZero`. Advance() goes from alarm to alarm: with alarms at 3 and 7, an advance from 0 to
 * 10 stops at 3, 7 and 10. Actions run with the mutex free, so they can read the clock or set
 * alarms themselves.
 */
#include "tests/support/ManualClock.h"

namespace test {

ManualClock::ManualClock() : _utcAtZero(base::CivilTime{2024, 3, 15, 12}) {}

void ManualClock::Advance(base::TimeSpan span) {
    const base::TimeSpan end = Monotonic() + span;
    while (const auto action = AdvanceToNextAlarm(end)) (*action)();
}

base::AlarmQueue::Action ManualClock::AdvanceToNextAlarm(base::TimeSpan limit) {
    const std::lock_guard lock(_mutex);
    const base::TimeSpan due = _alarms.NextDue().value_or(base::TimeSpan::max());
    // The outer maximum keeps an overdue alarm from turning time back.
    _elapsed = std::max(_elapsed, std::min(due, limit));
    return due <= limit ? _alarms.TakeNext(_elapsed) : nullptr;
}

void ManualClock::SetUtcNow(base::DateTime now) {
    const std::lock_guard lock(_mutex);
    _utcAtZero = now - _elapsed;
}

void ManualClock::SetUtcOffset(base::TimeSpan offset) {
    const std::lock_guard lock(_mutex);
    _utcOffset = offset;
}

base::DateTime ManualClock::UtcNow() const {
    const std::lock_guard lock(_mutex);
    return _utcAtZero + _elapsed;
}

base::TimeSpan ManualClock::Monotonic() const {
    const std::lock_guard lock(_mutex);
    return _elapsed;
}

base::TimeSpan ManualClock::UtcOffsetAt(base::DateTime) const {
    const std::lock_guard lock(_mutex);
    return _utcOffset;
}

base::Clock::AlarmId ManualClock::SetAlarm(base::TimeSpan delay, base::TimeSpan period, std::function<void()> action) {
    const std::lock_guard lock(_mutex);
    return _alarms.Add(_elapsed, delay, period, std::move(action));
}

void ManualClock::CancelAlarm(AlarmId id) {
    std::unique_lock lock(_mutex);
    // Kept until the mutex is free, as destroying an action may run code that calls this clock.
    const auto action = _alarms.Remove(id);
    lock.unlock();
}

void ManualClock::StopAlarms() {
    std::unique_lock lock(_mutex);
    const auto dropped = _alarms.RemoveAll();
    lock.unlock();
}

}  // namespace test
