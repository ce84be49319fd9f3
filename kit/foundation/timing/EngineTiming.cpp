#include "kit/foundation/timing/EngineTiming.h"

namespace Qorva {
namespace {

base::Routine TimerCoroutine(base::TimeSpan delay, Action action) {
    co_yield base::WaitForSeconds(static_cast<float>(base::TotalSeconds(delay)));
    action();
}

base::Routine TickEveryFrame(std::weak_ptr<ManualHeartBeat> ticks) {
    while (!ticks.expired()) {
        if (const auto heartBeat = ticks.lock()) heartBeat->Pump();
        co_yield base::NextFrame();
    }
}

}  // namespace

EngineTimer::EngineTimer(base::TimeSpan delay, Action action, std::shared_ptr<EngineThreadDispatcherScript> script)
    : _action(std::move(action)), _routine(std::move(script)) {
    RestartWithTime(delay);
}

void EngineTimer::RestartWithTime(base::TimeSpan newTime) {
    _routine.Restart(TimerCoroutine(newTime, _action));
}

EngineHeartBeat::EngineHeartBeat(std::shared_ptr<EngineThreadDispatcherScript> script) : _routine(std::move(script)) {
    _routine.Restart(TickEveryFrame(_ticks));
}

}  // namespace Qorva
