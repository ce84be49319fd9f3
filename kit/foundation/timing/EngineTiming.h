// The timer and the heartbeat that run as routines on the engine's main thread. They end with their script, and may be
// used from any thread.
#pragma once

#include "kit/foundation/dispatch/EngineThreadDispatcherScript.h"

namespace Qorva {

/// Counts game time. The engine logs the action's exception.
class EngineTimer final : public ITimer {
public:
    EngineTimer(base::TimeSpan delay, Action action, std::shared_ptr<EngineThreadDispatcherScript> script);

    void Cancel() override { _routine.Stop(); }
    using ITimer::RestartWithTime;
    void RestartWithTime(base::TimeSpan newTime) override;

private:
    const Action _action;
    ScriptRoutine _routine;
};

/// Ticks when it starts, and then once per frame.
class EngineHeartBeat final : public IHeartBeat, public Disposable {
public:
    explicit EngineHeartBeat(std::shared_ptr<EngineThreadDispatcherScript> script);

    const base::Event<>& HeartBeat() const override { return _ticks->HeartBeat(); }

private:
    void OnDispose() override { _routine.Stop(); }

    const std::shared_ptr<ManualHeartBeat> _ticks = std::make_shared<ManualHeartBeat>();
    ScriptRoutine _routine;
};

}  // namespace Qorva
