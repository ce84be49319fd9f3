// Objects that are shut down explicitly, while others may still hold them.
#pragma once

#include <atomic>

#include "kit/foundation/checks/Preconditions.h"

namespace Qorva {

/// Derive from it virtually.
class IDisposable {
public:
    virtual ~IDisposable() = default;

    /// May be repeated. The object stays valid afterwards, and refuses further work.
    virtual void Dispose() = 0;
};

/// The usual way of being disposable: put the work into OnDispose(), and begin each operation with
/// `if (!CheckNotDisposed()) return;`. Destruction does not dispose. Usable from any thread.
class Disposable : public virtual IDisposable {
public:
    void Dispose() final {
        if (_disposing.exchange(true)) return;
        BeforeDisposed();
        _disposed = true;
        OnDispose();
    }

    bool IsDisposed() const { return _disposed; }

protected:
    /// Runs once, while IsDisposed() is still false.
    virtual void BeforeDisposed() {}
    /// Runs once, when IsDisposed() is already true.
    virtual void OnDispose() {}

    PreconditionsResult CheckNotDisposed() const { return Preconditions::False(IsDisposed(), "disposed"); }

private:
    std::atomic<bool> _disposing = false;
    std::atomic<bool> _disposed = false;
};

}  // namespace Qorva
