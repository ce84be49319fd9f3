// The pending alarms of a clock, ordered by the time they are due.
#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "base/time/Clock.h"

namespace base {

/// Not locked. Actions are handed back instead of being run or destroyed here, so that the clock can unlock first.
class AlarmQueue {
public:
    using Action = std::shared_ptr<const std::function<void()>>;

    Clock::AlarmId Add(TimeSpan now, TimeSpan delay, TimeSpan period, std::function<void()> action);
    Action Remove(Clock::AlarmId id);
    /// The ids are not given out again.
    std::vector<Action> RemoveAll();
    std::optional<TimeSpan> NextDue() const;
    /// The action of the first alarm. A periodic alarm stays, and is due again one period after `now`.
    Action TakeNext(TimeSpan now);

private:
    struct Alarm {
        TimeSpan period;
        Action action;
    };

    void Insert(Clock::AlarmId id, TimeSpan due, Alarm alarm);

    std::map<std::pair<TimeSpan, Clock::AlarmId>, Alarm> _alarms;
    std::map<Clock::AlarmId, TimeSpan> _dueById;
    Clock::AlarmId _lastId = 0;
};

}  // namespace base
