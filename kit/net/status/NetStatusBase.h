// NetStatusBase: whether the services can be reached, and whether requests are lagging.
#pragma once

#include "kit/net/web/WebRequestBase.h"

namespace Qorva {

/// Begins offline. Usable from any thread; events are raised on the thread that changes the status, and a handler's
/// exception reaches whoever changed it. Once disposed, it fails a precondition and answers false.
class NetStatusBase : public virtual IDisposable {
public:
    virtual bool IsOnline() const = 0;
    virtual void SetIsOnline(bool online) = 0;
    virtual bool IsLagging() const = 0;

    virtual base::Task<bool> WaitUntilOnline() = 0;
    /// Calls `action` with true once online, or with false when the time-out passes first.
    virtual base::Task<> RunWhenOnline(std::function<void(bool)> action, base::TimeSpan timeout) = 0;
    /// Ends when the status has been set for the first time.
    virtual base::Task<bool> WaitForFirstCheck() = 0;
    /// Calls `action` with IsOnline() then.
    virtual void AfterFirstCheckPerformed(std::function<void(bool)> action) = 0;

    virtual void StartPeriodicCheck() = 0;
    virtual void StopPeriodicCheck() = 0;

    virtual void NotifyRequestStarted(base::TimeSpan timeout) = 0;
    /// A server has answered.
    virtual void NotifyRequestSuccess(const WebRequestEventArgs& args) = 0;
    void NotifyRequestSuccess() { NotifyRequestSuccess({}); }
    virtual void NotifyRequestError() = 0;

    // In the order in which they are raised. ConnectionUpdated comes also when nothing has changed.
    base::Event<> ConnectionUpdated;
    base::Event<> FirstCheckPerformed;
    base::Event<> WentOnline;
    base::Event<> WentOffline;
    base::Event<> StatusChanged;
};

}  // namespace Qorva
