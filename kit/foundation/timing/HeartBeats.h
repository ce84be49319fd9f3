// The heartbeats that need no engine.
#pragma once

#include "base/time/Timer.h"
#include "kit/foundation/timing/IHeartBeat.h"

namespace Qorva {

/// Ticks when it is pumped, also after Dispose().
class ManualHeartBeat final : public IHeartBeat {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Util.ManualHeartBeat";

    void Pump() const;

    const base::Event<>& HeartBeat() const override { return _heartBeat; }
    void Dispose() override {}

private:
    base::Event<> _heartBeat;
};

/// Ticks at once and then every `delay`, on the dispatcher's thread, until it is disposed or destroyed. A tick that is
/// already with the dispatcher still runs.
class TimerHeartBeat final : public IHeartBeat, public Disposable {
public:
    TimerHeartBeat(std::weak_ptr<ThreadDispatcherBase> threadDispatcher, base::TimeSpan delay);

    const base::Event<>& HeartBeat() const override { return *_heartBeat; }

private:
    void OnDispose() override { _timer.Cancel(); }

    const std::shared_ptr<base::Event<>> _heartBeat = std::make_shared<base::Event<>>();
    base::Timer _timer;
};

class TimerHeartBeatFactory final : public IHeartBeatFactory {
public:
    std::shared_ptr<IHeartBeat> CreateTimerHeartBeat(std::weak_ptr<ThreadDispatcherBase> threadDispatcher,
                                                     base::TimeSpan delay) override;
};

}  // namespace Qorva
