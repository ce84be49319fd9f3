#include "kit/foundation/timing/HeartBeats.h"

#include "kit/foundation/dispatch/ThreadDispatcherBase.h"
#include "kit/logger/Log.h"

namespace Qorva {

void ManualHeartBeat::Pump() const {
    try {
        _heartBeat.Raise();
    } catch (...) {
        const auto error = std::current_exception();
        Log<ManualHeartBeat>::Error(error, "Encountered exception in event handler: {0}.", error);
    }
}

TimerHeartBeat::TimerHeartBeat(std::weak_ptr<ThreadDispatcherBase> threadDispatcher, base::TimeSpan delay)
    : _timer(base::Timer::Periodic({}, delay, [threadDispatcher, heartBeat = _heartBeat] {
          if (const auto dispatcher = threadDispatcher.lock()) dispatcher->Invoke([heartBeat] { heartBeat->Raise(); });
      })) {}

std::shared_ptr<IHeartBeat> TimerHeartBeatFactory::CreateTimerHeartBeat(
    std::weak_ptr<ThreadDispatcherBase> threadDispatcher, base::TimeSpan delay) {
    return std::make_shared<TimerHeartBeat>(std::move(threadDispatcher), delay);
}

}  // namespace Qorva
