#include "base/tasks/Cancellation.h"

#include "base/errors/Exception.h"
#include "base/events/Event.h"

namespace base {

struct CancellationToken::State {
    std::mutex mutex;  // Orders a registration against the cancellation.
    std::atomic<bool> requested = false;
    bool orphaned = false;
    Event<> canceled;
};

struct CancellationTokenSource::Owner {
    ~Owner() {
        std::unique_lock lock(state->mutex);
        state->orphaned = true;
        lock.unlock();
        state->canceled.Clear();
    }

    std::shared_ptr<CancellationToken::State> state = std::make_shared<CancellationToken::State>();
};

bool CancellationToken::IsCancellationRequested() const {
    return _state && _state->requested;
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException("The operation was canceled.");
}

Subscription CancellationToken::Register(std::function<void()> callback) const {
    if (!_state) return {};
    {
        const std::lock_guard lock(_state->mutex);
        if (!_state->requested)
            return _state->orphaned ? Subscription() : _state->canceled.Subscribe(std::move(callback));
    }
    callback();
    return {};
}

CancellationTokenSource::CancellationTokenSource() : _owner(std::make_shared<Owner>()) {
    _token._state = _owner->state;
}

void CancellationTokenSource::Cancel() const {
    const auto owner = _owner;  // A callback may destroy this source.
    const auto& state = owner->state;
    {
        const std::lock_guard lock(state->mutex);
        if (state->requested.exchange(true)) return;
    }
    std::exception_ptr firstError;
    state->canceled.RaiseGuarded([&](const std::exception_ptr& error) {
        if (!firstError) firstError = error;
    });
    state->canceled.Clear();
    if (firstError) std::rethrow_exception(firstError);
}

}  // namespace base
