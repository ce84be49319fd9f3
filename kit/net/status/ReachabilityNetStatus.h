// ReachabilityNetStatus: the connectivity status that is online while the device is attached to a network.
#pragma once

#include "kit/net/status/NetStatusCommon.h"
#include "platform/engine/web/Reachability.h"

namespace Qorva {

/// Reads the function only when it is told to: by a check, or by GetLatestOnlineStatus().
class ReachabilityNetStatus final : public NetStatusCommon {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Net.ReachabilityNetStatus";

    /// An empty function fails a precondition, and counts as not reachable.
    ReachabilityNetStatus(std::function<engine::NetworkReachability()> internetReachabilityFunc, NetSettings settings,
                          std::shared_ptr<ThreadDispatcherBase> threadDispatcher);

    engine::NetworkReachability Reachability() const;
    /// Sets the status, and then raises the event of the new value if that differs from the old.
    void SetReachability(engine::NetworkReachability reachability);

    base::Task<bool> ActiveCheck() override;
    /// Unless the periodic check runs, sets the status anew first. Reachability() stays as it is.
    bool GetLatestOnlineStatus();

    base::Event<> LostReachability;
    base::Event<> GainedCarrierDataNet;
    base::Event<> GainedLocalAreaNet;

private:
    engine::NetworkReachability Read() const;

    const std::function<engine::NetworkReachability()> _internetReachabilityFunc;
    std::atomic<engine::NetworkReachability> _reachability = engine::NetworkReachability::NotReachable;
};

}  // namespace Qorva
