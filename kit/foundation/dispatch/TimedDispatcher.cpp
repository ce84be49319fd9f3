#include "kit/foundation/dispatch/TimedDispatcher.h"

#include "kit/foundation/timing/HeartBeats.h"
#include "kit/foundation/timing/Timers.h"
#include "kit/foundation/util/Weakly.h"

namespace Qorva {

TimedDispatcher::TimedDispatcher(DispatcherFactories factories) : _factories(std::move(factories)) {
    if (!_factories.timers) _factories.timers = std::make_shared<ThreadedTimerFactory>();
    if (!_factories.heartBeats) _factories.heartBeats = std::make_shared<TimerHeartBeatFactory>();
}

std::shared_ptr<ITimer> TimedDispatcher::StartTimer(base::TimeSpan delay, Action action) {
    if (!CheckNotDisposed()) return nullptr;
    return _factories.timers->CreateTimerBase(delay, OnOwnThread(std::move(action)));
}

std::shared_ptr<IHeartBeat> TimedDispatcher::GenerateHeartBeat() {
    if (!CheckNotDisposed()) return nullptr;
    return _factories.heartBeats->CreateTimerHeartBeat(shared_from_this(), kHeartBeatInterval);
}

Action TimedDispatcher::OnOwnThread(Action action) {
    return Weakly(shared_from_this(), [this, action = std::move(action)] { Invoke(action); });
}

}  // namespace Qorva
