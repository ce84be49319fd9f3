// EngineThreadDispatcher: runs actions on the engine's main thread.
#pragma once

#include "kit/foundation/dispatch/ThreadDispatcherBase.h"

namespace Qorva {

class EngineThreadDispatcherScript;

/// In each frame, the actions that other threads have posted run first, and then the heartbeat ticks. Disposing or
/// destroying it drops the waiting actions and the pending timers.
class EngineThreadDispatcher final : public ThreadDispatcherBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.EngineUtil.EngineThreadDispatcher";

    /// On any thread.
    EngineThreadDispatcher();
    ~EngineThreadDispatcher() override;

    const std::shared_ptr<EngineThreadDispatcherScript>& Script() const { return _script; }

    void Invoke(Action action) override;
    std::shared_ptr<ITimer> StartTimer(base::TimeSpan delay, Action action) override;
    /// The same one on every call.
    std::shared_ptr<IHeartBeat> GenerateHeartBeat() override;

private:
    void OnDispose() override;

    const std::shared_ptr<EngineThreadDispatcherScript> _script;
};

}  // namespace Qorva
