// What a custom routine can wait on, and the adapters that turn other yielded values into such waits.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "base/types/SharedObject.h"
#include "kit/coroutines/CoroutineEnumerator.h"
#include "kit/foundation/dispatch/ThreadDispatcherBase.h"

namespace Qorva {

/// Used on the routine's dispatcher thread, apart from what an implementation says of itself.
class ICoroutineWait {
public:
    virtual ~ICoroutineWait() = default;

    virtual bool IsDone() const = 0;
    /// The routine no longer waits: the callback must not run.
    virtual void Cancel() = 0;
    /// `callback` hands the routine's next step to its dispatcher, so it may be called on any thread, once.
    virtual void NotifyWhenDone(Action callback, std::shared_ptr<ThreadDispatcherBase> dispatcher) = 0;
};

/// A wait that steps the routine itself (CustomCoroutine::MoveNext()), instead of taking a callback.
class ICoroutineWaitWithCRObject : public ICoroutineWait {
public:
    /// Held weakly, as the routine holds its wait.
    virtual void SetCoroutineObject(std::weak_ptr<CustomCoroutine> coroutine) = 0;
};

/// Turns a yielded value into a wait, or declines with null so that the scheduler goes on classifying it.
class ICoroutineAdapter : public virtual IDisposable {
public:
    virtual std::shared_ptr<ICoroutineWait> Convert(const CoroutineYield& value) = 0;
};

/// Ends a given number of seconds after the routine began waiting, on the dispatcher's clock.
class Wait final : public ICoroutineWait, public base::SharedObject<Wait> {
public:
    static std::shared_ptr<Wait> ForSeconds(float seconds) { return std::shared_ptr<Wait>(new Wait(seconds)); }

    bool IsDone() const override;
    void Cancel() override;
    void NotifyWhenDone(Action callback, std::shared_ptr<ThreadDispatcherBase> dispatcher) override;

private:
    explicit Wait(float seconds) : _timeInSeconds(seconds) {}

    const float _timeInSeconds;
    mutable std::mutex _mutex;
    std::shared_ptr<ITimer> _timer;
    bool _waiting = false;
    bool _done = false;
};

/// Ends when somebody calls Notify(), from any thread. The callbacks run on the notifying thread.
class WaitForNotify final : public ICoroutineWait {
public:
    bool IsDone() const override;
    /// Nothing: another waiter may still want the notification.
    void Cancel() override {}
    /// The dispatcher is not used. A callback added after Notify() never runs; the routine sees IsDone() first.
    void NotifyWhenDone(Action callback, std::shared_ptr<ThreadDispatcherBase> dispatcher) override;

    void Notify();

private:
    mutable std::mutex _mutex;
    bool _notified = false;
    std::vector<Action> _callbacks;
};

}  // namespace Qorva
