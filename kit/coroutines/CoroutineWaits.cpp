#include "kit/coroutines/CoroutineWaits.h"

namespace Qorva {

bool Wait::IsDone() const {
    const std::lock_guard lock(_mutex);
    return _done;
}

void Wait::Cancel() {
    std::shared_ptr<ITimer> timer;
    {
        const std::lock_guard lock(_mutex);
        _waiting = false;
        timer = std::exchange(_timer, nullptr);
    }
    if (timer) timer->Cancel();
}

void Wait::NotifyWhenDone(Action callback, std::shared_ptr<ThreadDispatcherBase> dispatcher) {
    if (!Preconditions::NotNull(dispatcher, "dispatcher")) return;
    {
        const std::lock_guard lock(_mutex);
        _waiting = true;
    }
    // The timer holds this wait weakly, so that a routine that lets go of the wait lets the timer's action go too.
    auto timer = dispatcher->StartTimer(base::FromSeconds(_timeInSeconds),
                                        [weak = weak_from_this(), callback = std::move(callback)] {
                                            const auto self = weak.lock();
                                            if (!self) return;
                                            {
                                                const std::lock_guard lock(self->_mutex);
                                                if (!std::exchange(self->_waiting, false)) return;
                                                self->_done = true;
                                                self->_timer = nullptr;
                                            }
                                            callback();
                                        });
    const std::lock_guard lock(_mutex);
    if (_waiting) _timer = std::move(timer);
}

bool WaitForNotify::IsDone() const {
    const std::lock_guard lock(_mutex);
    return _notified;
}

void WaitForNotify::NotifyWhenDone(Action callback, std::shared_ptr<ThreadDispatcherBase>) {
    const std::lock_guard lock(_mutex);
    if (!_notified) _callbacks.push_back(std::move(callback));
}

void WaitForNotify::Notify() {
    std::vector<Action> callbacks;
    {
        const std::lock_guard lock(_mutex);
        _notified = true;
        callbacks = std::exchange(_callbacks, {});
    }
    for (const auto& callback : callbacks) callback();
}

}  // namespace Qorva
