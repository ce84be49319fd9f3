// Asking work to stop: the source asks, the tokens listen. Both may be used from any thread.
#pragma once

#include <functional>
#include <memory>

#include "base/events/Subscription.h"

namespace base {

class CancellationToken {
public:
    /// A token that never fires.
    CancellationToken() = default;

    bool IsCancellationRequested() const;
    /// Throws OperationCanceledException if the token has fired.
    void ThrowIfCancellationRequested() const;
    /// Calls `callback` once, on the cancelling thread; inside this call if the token has fired already.
    Subscription Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    struct State;

    std::shared_ptr<State> _state;
};

/// Copies cancel the same tokens. When the last of them dies, the registered callbacks are released.
class CancellationTokenSource {
public:
    CancellationTokenSource();

    const CancellationToken& Token() const { return _token; }
    bool IsCancellationRequested() const { return _token.IsCancellationRequested(); }
    /// Runs every callback, then rethrows the first exception among them. Later calls do nothing.
    void Cancel() const;

private:
    struct Owner;

    CancellationToken _token;
    std::shared_ptr<Owner> _owner;
};

}  // namespace base
