// What the dispatchers without an engine share: timers and heartbeats that come from factories.
#pragma once

#include "base/types/SharedObject.h"
#include "kit/foundation/dispatch/ThreadDispatcherBase.h"

namespace Qorva {

/// A null factory stands for the one that uses the clock.
struct DispatcherFactories {
    std::shared_ptr<ITimerFactory> timers;
    std::shared_ptr<IHeartBeatFactory> heartBeats;
};

/// Timers and heartbeats post through Invoke() and hold the dispatcher weakly, so these dispatchers are made only by
/// their Create(), which gives them to a shared_ptr.
class TimedDispatcher : public ThreadDispatcherBase, public base::SharedObject<TimedDispatcher> {
public:
    static constexpr base::TimeSpan kHeartBeatInterval = std::chrono::milliseconds(100);

    std::shared_ptr<ITimer> StartTimer(base::TimeSpan delay, Action action) final;
    /// A new one on every call.
    std::shared_ptr<IHeartBeat> GenerateHeartBeat() final;

protected:
    explicit TimedDispatcher(DispatcherFactories factories);

    /// What a timer calls in order to run `action`.
    virtual Action OnOwnThread(Action action);

private:
    DispatcherFactories _factories;
};

}  // namespace Qorva
