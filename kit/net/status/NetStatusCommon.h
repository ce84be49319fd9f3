// NetStatusCommon: the state that every connectivity status has. What "online" means is left to ActiveCheck() and to
// whoever notifies it.
#pragma once

#include <mutex>

#include "base/types/SharedObject.h"
#include "kit/foundation/dispatch/ThreadDispatcherBase.h"
#include "kit/net/NetSettings.h"
#include "kit/net/status/NetStatusBase.h"

namespace Qorva {

/// Always owned by a shared_ptr.
class NetStatusCommon : public NetStatusBase, public base::SharedObject<NetStatusCommon> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Net.NetStatusCommon";

    bool IsOnline() const override;
    void SetIsOnline(bool online) override;
    bool IsLagging() const override;

    base::Task<bool> WaitUntilOnline() override;
    base::Task<> RunWhenOnline(std::function<void(bool)> action, base::TimeSpan timeout) override;
    base::Task<bool> WaitForFirstCheck() override;
    void AfterFirstCheckPerformed(std::function<void(bool)> action) override;

    /// Checks now, and then a full delay after each check has ended.
    void StartPeriodicCheck() override;
    void StopPeriodicCheck() override;
    /// Finds out and sets the status.
    virtual base::Task<bool> ActiveCheck() = 0;

    using NetStatusBase::NotifyRequestSuccess;
    void NotifyRequestStarted(base::TimeSpan timeout) override;
    void NotifyRequestSuccess(const WebRequestEventArgs& args) override;
    void NotifyRequestError() override;

    void Dispose() override;
    bool IsDisposed() const { return _disposed; }

protected:
    NetStatusCommon(NetSettings settings, std::shared_ptr<ThreadDispatcherBase> threadDispatcher)
        : Settings(std::move(settings)), ThreadDispatcher(std::move(threadDispatcher)) {}

    PreconditionsResult CheckNotDisposed() const { return Preconditions::False(IsDisposed(), "disposed"); }
    bool IsPeriodicCheckRunning() const { return _periodicCheckLoop != kNoLoop; }
    /// The request that is being timed has ended.
    void StopLagTiming();
    /// Sets the status offline with the events and the line of a change, for those who follow it to the end.
    void GoOfflineForDisposal();

    const NetSettings Settings;
    const std::shared_ptr<ThreadDispatcherBase> ThreadDispatcher;

private:
    static constexpr int kNoLoop = 0;

    base::Task<> PeriodicCheck(int loop);
    void Assign(bool online);

    std::atomic<bool> _disposed = false;
    // Each start has a number of its own, so that a loop that was stopped does not come back with the next.
    std::atomic<int> _periodicCheckLoop = kNoLoop;
    std::atomic<int> _startedLoops = 0;

    mutable std::mutex _mutex;
    bool _online = false;
    bool _firstCheckPerformed = false;
    bool _checkingRequest = false;
    bool _lagging = false;
    float _lagTime = 0;
    base::TaskCompletionSource<bool> _nextOnline;
    const base::TaskCompletionSource<bool> _firstCheck;
};

}  // namespace Qorva
