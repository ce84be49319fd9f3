#include "kit/foundation/timing/EngineTiming.h"

namespace Qorva {
namespace {

using Script = std::weak_ptr<EngineThreadDispatcherScript>;

/// A script may be destroyed in the middle of a frame, and stops its routines only in the next.
bool IsAlive(const Script& script) {
    const auto held = script.lock();
    return held && !held->IsDestroyed();
}

base::Routine TimerCoroutine(Script script, base::TimeSpan delay, Action action) {
    co_yield base::WaitForSeconds(static_cast<float>(base::TotalSeconds(delay)));
    if (IsAlive(script)) action();
}

base::Routine TickEveryFrame(Script script, std::weak_ptr<ManualHeartBeat> ticks) {
    while (IsAlive(script) && !ticks.expired()) {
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
    _routine.Restart(TimerCoroutine(_routine.Script(), newTime, _action));
}

EngineHeartBeat::EngineHeartBeat(std::shared_ptr<EngineThreadDispatcherScript> script) : _routine(std::move(script)) {
    _routine.Restart(TickEveryFrame(_routine.Script(), _ticks));
}

}  // namespace Qorva
