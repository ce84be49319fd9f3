// A dispatcher decides on which thread a piece of the kit's work runs.
#pragma once

#include "kit/foundation/timing/IHeartBeat.h"
#include "kit/foundation/timing/ITimer.h"

namespace Qorva {

/// Usable from any thread. After Dispose() every operation fails a precondition: an action is dropped, and a timer or
/// a heartbeat is null.
class ThreadDispatcherBase : public Disposable {
public:
    /// At once when called on the dispatcher's thread, else later, in the order of posting. An exception is logged.
    virtual void Invoke(Action action) = 0;
    /// Runs `action` on the dispatcher's thread after `delay`.
    virtual std::shared_ptr<ITimer> StartTimer(base::TimeSpan delay, Action action) = 0;
    /// A heartbeat that ticks on the dispatcher's thread.
    virtual std::shared_ptr<IHeartBeat> GenerateHeartBeat() = 0;
};

}  // namespace Qorva
