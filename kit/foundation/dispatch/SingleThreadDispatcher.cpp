#include "kit/foundation/dispatch/SingleThreadDispatcher.h"

#include <limits>

#include "base/tasks/ThreadPool.h"
#include "base/types/SharedObject.h"
#include "kit/foundation/dispatch/RunAction.h"

namespace Qorva {

/// Has a pool thread for as long as actions are pending.
class SingleThreadDispatcher::Queue : public base::SharedObject<Queue> {
public:
    bool IsRunningOnThisThread() const { return _runningThread.load() == std::this_thread::get_id(); }

    void Add(Action action, std::int64_t limit) {
        std::unique_lock lock(_mutex);
        const std::int64_t pending = _accepted - _finished;
        if (pending >= limit) return;
        ++_accepted;
        _actions.push_back(std::move(action));
        lock.unlock();
        if (pending == 0) base::ThreadPool::Shared().Post([self = shared_from_this()] { self->Drain(); });
    }

    bool IsBusy() {
        const std::lock_guard lock(_mutex);
        return _finished < _accepted;
    }

    bool HasRoom(std::int64_t limit) {
        const std::lock_guard lock(_mutex);
        return _accepted - _finished < limit;
    }

    void WaitToFinish() {
        if (IsRunningOnThisThread()) return;
        std::unique_lock lock(_mutex);
        _progressed.wait(lock, [this, last = _accepted] { return _finished >= last; });
    }

private:
    void Drain() {
        std::unique_lock lock(_mutex);
        while (!_actions.empty()) {
            Action action = std::move(_actions.front());
            _actions.pop_front();
            lock.unlock();

            _runningThread = std::this_thread::get_id();
            RunAction<SingleThreadDispatcher>(action);
            action = nullptr;  // What it captured may post or dispose as it dies.
            _runningThread = std::thread::id();

            lock.lock();
            ++_finished;
            _progressed.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _progressed;
    std::deque<Action> _actions;
    std::int64_t _accepted = 0;
    std::int64_t _finished = 0;
    std::atomic<std::thread::id> _runningThread;
};

std::shared_ptr<SingleThreadDispatcher> SingleThreadDispatcher::Create(int maxQueueSize,
                                                                       DispatcherFactories factories) {
    return std::shared_ptr<SingleThreadDispatcher>(new SingleThreadDispatcher(maxQueueSize, std::move(factories)));
}

SingleThreadDispatcher::SingleThreadDispatcher(int maxQueueSize, DispatcherFactories factories)
    : TimedDispatcher(std::move(factories)), _maxQueueSize(maxQueueSize), _queue(std::make_shared<Queue>()) {}

void SingleThreadDispatcher::Invoke(Action action) {
    Post(std::move(action), _maxQueueSize);
}

void SingleThreadDispatcher::InvokeBeyondLimit(Action action) {
    Post(std::move(action), std::numeric_limits<std::int64_t>::max());
}

int SingleThreadDispatcher::Count() const {
    return _queue->IsBusy() ? 1 : 0;
}

bool SingleThreadDispatcher::HasRoom() const {
    return !IsDisposed() && _queue->HasRoom(_maxQueueSize);
}

void SingleThreadDispatcher::WaitToFinish() {
    _queue->WaitToFinish();
}

void SingleThreadDispatcher::Post(Action action, std::int64_t limit) {
    if (!CheckNotDisposed()) return;
    if (_queue->IsRunningOnThisThread())
        RunAction<SingleThreadDispatcher>(action);
    else
        _queue->Add(std::move(action), limit);
}

void SingleThreadDispatcher::BeforeDisposed() {
    WaitToFinish();
}

}  // namespace Qorva
