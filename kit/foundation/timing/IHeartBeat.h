// A heartbeat: the tick on which batchers and schedulers look at the clock.
#pragma once

#include "base/events/Event.h"
#include "base/time/TimeSpan.h"
#include "kit/foundation/util/Disposable.h"

namespace Qorva {

class ThreadDispatcherBase;

class IHeartBeat : public virtual IDisposable {
public:
    /// A handler's exception is logged, and the later handlers miss that tick.
    virtual const base::Event<>& HeartBeat() const = 0;
};

class IHeartBeatFactory {
public:
    virtual ~IHeartBeatFactory() = default;

    virtual std::shared_ptr<IHeartBeat> CreateTimerHeartBeat(std::weak_ptr<ThreadDispatcherBase> threadDispatcher,
                                                             base::TimeSpan delay) = 0;
};

}  // namespace Qorva
