/*
 * Keeps the online flag and the lag state behind one mutex, and turns each assignment of the flag
 * into events and finished tasks. Request notifications reach it through SetIsOnline(), which
 * hands over to Assign(). Waiting rests on two task sources, one for the first assignment and one
 * for the next change to online. The periodic loop awaits ActiveCheck(), pauses, and goes on for
 * as long as its own number is the current one.
 */
#include "kit/net/status/NetStatusCommon.h"

#include "kit/foundation/util/TimeUtil.h"
#include "kit/foundation/util/Weakly.h"
#include "kit/logger/Log.h"
#include "kit/tasks/Timeouts.h"

namespace Qorva {

using StatusLog = Log<NetStatusCommon>;

bool NetStatusCommon::IsOnline() const {
    if (!CheckNotDisposed()) return false;
    const std::lock_guard lock(_mutex);
    return _online;
}

void NetStatusCommon::SetIsOnline(bool online) {
    if (!CheckNotDisposed()) return;
    Assign(online);
}

// Has to run before Dispose() sets the flag, since afterwards it does nothing. It asks
// IsDisposed() directly, so a repeated disposal does not fail a precondition.
void NetStatusCommon::GoOfflineForDisposal() {
    if (IsDisposed()) return;
    Assign(false);
}

void NetStatusCommon::Assign(bool online) {
    // The lock covers only the state. Handlers run after it is released, because one that calls
    // IsOnline() would otherwise lock the same mutex twice.
    std::unique_lock lock(_mutex);
    const bool changed = std::exchange(_online, online) != online;
    const bool isFirst = !std::exchange(_firstCheckPerformed, true);
    // Only a change from offline to online takes the waiters out. A fresh source replaces theirs,
    // so whoever waits after a later loss gets a task that is not yet done.
    const auto waiters = changed && online ? std::optional(std::exchange(_nextOnline, {})) : std::nullopt;
    lock.unlock();

    // Those who wait are not let down by a handler that throws.
    std::exception_ptr failure;
    try {
        ConnectionUpdated.Raise();
        if (isFirst) FirstCheckPerformed.Raise();
        if (changed) {
            StatusLog::Info(online ? "Went online." : "Went offline.");
            (online ? WentOnline : WentOffline).Raise();
            StatusChanged.Raise();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Has an effect on the first assignment only; later ones find the task already done.
    _firstCheck.TrySetResult(true);
    if (waiters) waiters->TrySetResult(true);
    if (failure) std::rethrow_exception(failure);
}

bool NetStatusCommon::IsLagging() const {
    if (!CheckNotDisposed()) return false;
    const float now = TimeUtil::CurrentTime();
    const std::lock_guard lock(_mutex);
    // Either the last timed request ended late, or the one under way has already passed its
    // threshold.
    return _lagging || (_checkingRequest && now >= _lagTime);
}

base::Task<bool> NetStatusCommon::WaitUntilOnline() {
    if (!CheckNotDisposed()) return base::CompletedTask(false);
    const std::lock_guard lock(_mutex);
    // The flag is read and the task taken under one lock, so a change to online cannot slip in
    // between and leave the caller with a source that was just replaced.
    return _online ? base::CompletedTask(true) : _nextOnline.GetTask();
}

base::Task<> NetStatusCommon::RunWhenOnline(std::function<void(bool)> action, base::TimeSpan timeout) {
    if (!CheckNotDisposed()) return base::CompletedTask(false);
    const auto report = [action = std::move(action)](const base::Task<bool>&, bool timedOut) { action(!timedOut); };
    return QTaskExtensions::CallbackWithTimeout(WaitUntilOnline(), report, timeout, ThreadDispatcher);
}

base::Task<bool> NetStatusCommon::WaitForFirstCheck() {
    if (!CheckNotDisposed()) return base::CompletedTask(false);
    const std::lock_guard lock(_mutex);
    return _firstCheckPerformed ? base::CompletedTask(true) : _firstCheck.GetTask();
}

void NetStatusCommon::AfterFirstCheckPerformed(std::function<void(bool)> action) {
    if (!CheckNotDisposed()) return;
    const auto firstCheck = WaitForFirstCheck();
    // Once the first check is over, the action runs at once on the calling thread.
    if (firstCheck.IsDone()) return action(IsOnline());
    firstCheck.OnDone(Weakly(weak_from_this(), [this, action](const base::Task<bool>&) { action(IsOnline()); }));
}

void NetStatusCommon::StartPeriodicCheck() {
    const int loop = ++_startedLoops;
    int expected = kNoLoop;
    // Only the start that finds kNoLoop installs its number, so a second start while a loop runs
    // changes nothing.
    if (!CheckNotDisposed() || !_periodicCheckLoop.compare_exchange_strong(expected, loop)) return;
    StatusLog::Trace("Starting periodic check.");
    PeriodicCheck(loop);
}

void NetStatusCommon::StopPeriodicCheck() {
    _periodicCheckLoop = kNoLoop;
}

base::Task<> NetStatusCommon::PeriodicCheck(int loop) {
    const std::weak_ptr<const void> self = weak_from_this();
    while (_periodicCheckLoop == loop) {
        StatusLog::Trace("Running periodic net status check now.");
        try {
            const base::Task<bool> check = ActiveCheck();
            co_await base::WhileAlive(self, check);
        } catch (...) {
            StatusLog::Info(std::current_exception(), "Error during active check, ignoring.");
        }
        // A stop during the check skips the pause. If loop 1 is stopped and a new start installs 2
        // meanwhile, loop 1 sees 2 here and leaves.
        if (_periodicCheckLoop != loop) break;
        const base::Task<> pause = TaskUtil::Delay(Settings.PeriodicCheckDelayTimeSpan, ThreadDispatcher);
        co_await base::WhileAlive(self, pause);
    }
    if (!IsDisposed()) StatusLog::Trace("Exiting periodic check.");
}

void NetStatusCommon::NotifyRequestStarted(base::TimeSpan timeout) {
    if (!CheckNotDisposed()) return;
    StatusLog::Trace("Network request started at {0}.", TimeUtil::CurrentDateTime());
    const float now = TimeUtil::CurrentTime();
    const std::lock_guard lock(_mutex);
    // One request is timed at once; those that start meanwhile do not move the threshold.
    if (std::exchange(_checkingRequest, true)) return;
    // With a fraction of 0.5 and a time-out of 10 seconds, a request that starts at 100 lags from
    // 105 on.
    _lagTime = now + Settings.LagSignalThresholdFraction * static_cast<float>(base::TotalSeconds(timeout));
}

void NetStatusCommon::NotifyRequestSuccess(const WebRequestEventArgs& args) {
    if (!CheckNotDisposed()) return;
    StatusLog::Trace("Network request successful.");
    // A file URL is answered without the network and proves nothing about it. Without a request in
    // the arguments, the success counts as a server's answer.
    if (!args.Request || !args.Request->Url().starts_with("file://")) SetIsOnline(true);
    StopLagTiming();
}

void NetStatusCommon::NotifyRequestError() {
    if (!CheckNotDisposed()) return;
    StatusLog::Trace("Network request unsuccessful, going offline.");
    SetIsOnline(false);
    const std::lock_guard lock(_mutex);
    _checkingRequest = _lagging = false;
}

void NetStatusCommon::StopLagTiming() {
    const float now = TimeUtil::CurrentTime();
    const std::lock_guard lock(_mutex);
    _checkingRequest = false;
    _lagging = now >= _lagTime;
}

void NetStatusCommon::Dispose() {
    if (_disposed.exchange(true)) return;
    StatusLog::Trace("Setting flag to STOP periodic check.");
    StopPeriodicCheck();
}

}  // namespace Qorva
