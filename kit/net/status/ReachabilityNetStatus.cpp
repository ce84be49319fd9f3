/*
 * Turns readings of a reachability function into the common online status and into events for the
 * kind of network. ActiveCheck() passes a reading to SetReachability(), which stores it, sets the
 * status and then raises the matching event. GetLatestOnlineStatus() takes a shorter way that
 * touches the status alone.
 */
#include "kit/net/status/ReachabilityNetStatus.h"

#include "kit/logger/Log.h"

namespace Qorva {

using engine::NetworkReachability;

ReachabilityNetStatus::ReachabilityNetStatus(std::function<NetworkReachability()> internetReachabilityFunc,
                                             NetSettings settings,
                                             std::shared_ptr<ThreadDispatcherBase> threadDispatcher)
    : NetStatusCommon(std::move(settings), std::move(threadDispatcher)),
      _internetReachabilityFunc(std::move(internetReachabilityFunc)) {
    // Tests the member, since the parameter has been moved from by now.
    Preconditions::NotNull(_internetReachabilityFunc, "internetReachabilityFunc");
}

NetworkReachability ReachabilityNetStatus::Reachability() const {
    return CheckNotDisposed() ? _reachability.load() : NetworkReachability::NotReachable;
}

void ReachabilityNetStatus::SetReachability(NetworkReachability reachability) {
    if (!CheckNotDisposed()) return;
    Log<ReachabilityNetStatus>::Trace("Set reachability: {0}", reachability);
    // Stored before the status is set, so that handlers of the status events already read the new
    // value from Reachability().
    const bool changed = _reachability.exchange(reachability) != reachability;
    SetIsOnline(reachability != NetworkReachability::NotReachable);
    // The status was set even without a change, which is what completes the first check. A move
    // from local to carrier network passes here too: the device stays online, but
    // GainedCarrierDataNet is raised.
    if (!changed) return;

    const auto fire = [](const base::Event<>& event, std::string_view name) {
        if (!event.HasHandlers()) return;
        Log<ReachabilityNetStatus>::Trace("Firing event=({0})", name);
        event.Raise();
    };
    switch (reachability) {
        using enum NetworkReachability;
        case NotReachable: return fire(LostReachability, "Lost reachability");
        case ReachableViaLocalAreaNetwork: return fire(GainedLocalAreaNet, "Gained local area net");
        case ReachableViaCarrierDataNetwork: return fire(GainedCarrierDataNet, "Gained carrier data net");
    }
}

base::Task<bool> ReachabilityNetStatus::ActiveCheck() {
    SetReachability(Read());
    // The result says that the check was made, whatever the reading; the outcome is in IsOnline().
    return base::CompletedTask(true);
}

bool ReachabilityNetStatus::GetLatestOnlineStatus() {
    if (!CheckNotDisposed()) return false;
    // Bypasses SetReachability(), so the next check still sees the difference and raises its
    // event.
    if (!IsPeriodicCheckRunning()) SetIsOnline(Read() != NetworkReachability::NotReachable);
    return IsOnline();
}

NetworkReachability ReachabilityNetStatus::Read() const {
    return _internetReachabilityFunc ? _internetReachabilityFunc() : NetworkReachability::NotReachable;
}

}  // namespace Qorva
