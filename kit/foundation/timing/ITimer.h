// A timer runs one action once, after a delay.
#pragma once

#include <functional>
#include <memory>

#include "base/time/TimeSpan.h"

namespace Qorva {

using Action = std::function<void()>;

/// Letting go of a timer leaves it running.
class ITimer {
public:
    virtual ~ITimer() = default;

    /// Does not wait for an action that has begun.
    virtual void Cancel() = 0;
    /// Replaces a pending firing. Works also after the timer has fired or was cancelled.
    virtual void RestartWithTime(base::TimeSpan newTime) = 0;
    void RestartWithTime(float seconds) { RestartWithTime(base::FromSeconds(seconds)); }
};

class ITimerFactory {
public:
    virtual ~ITimerFactory() = default;

    /// The timer is running.
    virtual std::shared_ptr<ITimer> CreateTimerBase(base::TimeSpan delay, Action action) = 0;
};

}  // namespace Qorva
