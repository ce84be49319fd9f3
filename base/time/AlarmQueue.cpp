#include "base/time/AlarmQueue.h"

#include <algorithm>

namespace base {

Clock::AlarmId AlarmQueue::Add(TimeSpan now, TimeSpan delay, TimeSpan period, std::function<void()> action) {
    Insert(++_lastId, now + std::clamp(delay, TimeSpan::zero(), kLongestWait),
           {std::min(period, kLongestWait), std::make_shared<const std::function<void()>>(std::move(action))});
    return _lastId;
}

AlarmQueue::Action AlarmQueue::Remove(Clock::AlarmId id) {
    const auto due = _dueById.extract(id);
    return due ? _alarms.extract({due.mapped(), id}).mapped().action : nullptr;
}

std::vector<AlarmQueue::Action> AlarmQueue::RemoveAll() {
    std::vector<Action> actions;
    while (!_dueById.empty()) actions.push_back(Remove(_dueById.begin()->first));
    return actions;
}

std::optional<TimeSpan> AlarmQueue::NextDue() const {
    if (_alarms.empty()) return std::nullopt;
    return _alarms.begin()->first.first;
}

AlarmQueue::Action AlarmQueue::TakeNext(TimeSpan now) {
    const Clock::AlarmId id = _alarms.begin()->first.second;
    const Alarm alarm = _alarms.begin()->second;
    Remove(id);
    if (alarm.period > TimeSpan::zero()) Insert(id, now + alarm.period, alarm);
    return alarm.action;
}

void AlarmQueue::Insert(Clock::AlarmId id, TimeSpan due, Alarm alarm) {
    _dueById.emplace(id, due);
    _alarms.emplace(std::pair(due, id), std::move(alarm));
}

}  // namespace base
