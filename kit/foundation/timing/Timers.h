// The timers that need no engine.
#pragma once

#include <optional>

#include "base/time/Clock.h"
#include "kit/foundation/timing/ITimer.h"
#include "kit/foundation/util/Disposable.h"

namespace Qorva {

/// Disposing cancels it for good.
class TimerBase : public ITimer, public Disposable {
public:
    void Cancel() final;
    using ITimer::RestartWithTime;
    void RestartWithTime(base::TimeSpan newTime) final;

protected:
    explicit TimerBase(Action action) : _action(std::move(action)) {}

    const Action& TimerAction() const { return _action; }
    /// Replaces a pending firing.
    virtual void StartTimer(base::TimeSpan delay) = 0;
    virtual void StopTimer() = 0;

private:
    void OnDispose() final { StopTimer(); }

    const Action _action;
};

/// The action runs on a thread of the shared pool. Its exception is logged. Usable from any thread.
class ThreadedTimer final : public TimerBase {
public:
    ThreadedTimer(base::TimeSpan delay, Action action);

private:
    void StartTimer(base::TimeSpan delay) override;
    void StopTimer() override;
    void ReplaceAlarm(base::Clock::AlarmId alarm);

    const std::shared_ptr<base::Clock> _clock = base::Clock::CurrentShared();
    std::atomic<base::Clock::AlarmId> _alarm = 0;
};

class ThreadedTimerFactory final : public ITimerFactory {
public:
    std::shared_ptr<ITimer> CreateTimerBase(base::TimeSpan delay, Action action) override;
};

/// A timer for which time passes by hand.
class MockTimer final : public TimerBase {
public:
    MockTimer(base::TimeSpan delay, Action action);

    /// Once more than the delay has passed in all, every call runs the action.
    void FakeUpdateDelay(base::TimeSpan elapsedTime);

private:
    void StartTimer(base::TimeSpan delay) override { _remaining = delay; }
    void StopTimer() override { _remaining.reset(); }

    std::optional<base::TimeSpan> _remaining;
};

}  // namespace Qorva
