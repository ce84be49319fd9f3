#include "kit/foundation/timing/Timers.h"

#include "base/tasks/Combinators.h"
#include "base/tasks/ThreadPool.h"
#include "kit/foundation/dispatch/RunAction.h"
#include "kit/foundation/dispatch/SingleThreadDispatcher.h"

namespace Qorva {

void TimerBase::Cancel() {
    if (CheckNotDisposed()) StopTimer();
}

void TimerBase::RestartWithTime(base::TimeSpan newTime) {
    if (CheckNotDisposed()) StartTimer(newTime);
}

ThreadedTimer::ThreadedTimer(base::TimeSpan delay, Action action) : TimerBase(std::move(action)) {
    StartTimer(delay);
}

void ThreadedTimer::StartTimer(base::TimeSpan delay) {
    StopTimer();
    if (delay == base::kInfiniteDelay) return;
    // A pool thread, since a long action on the clock's one alarm thread would hold up every other alarm.
    ReplaceAlarm(_clock->SetAlarm(delay, {}, [action = TimerAction()] {
        base::ThreadPool::Shared().Post([action] { RunAction<SingleThreadDispatcher>(action); });
    }));
}

void ThreadedTimer::StopTimer() {
    ReplaceAlarm(0);
}

void ThreadedTimer::ReplaceAlarm(base::Clock::AlarmId alarm) {
    if (const auto replaced = _alarm.exchange(alarm)) _clock->CancelAlarm(replaced);
}

std::shared_ptr<ITimer> ThreadedTimerFactory::CreateTimerBase(base::TimeSpan delay, Action action) {
    return std::make_shared<ThreadedTimer>(delay, std::move(action));
}

MockTimer::MockTimer(base::TimeSpan delay, Action action) : TimerBase(std::move(action)) {
    if (Preconditions::NotNull(TimerAction(), "action")) StartTimer(delay);
}

void MockTimer::FakeUpdateDelay(base::TimeSpan elapsedTime) {
    if (!CheckNotDisposed() || !Preconditions::False(!_remaining, "timerStopped")) return;
    *_remaining -= elapsedTime;
    if (*_remaining < base::TimeSpan::zero()) TimerAction()();
}

}  // namespace Qorva
