/*
 * Judges the connection by the network interfaces: the first usable one that is no modem decides
 * at once, and a modem counts only if none such follows.
 */
#include "platform/engine/web/Reachability.h"

#include "base/net/Hosts.h"

namespace engine {

NetworkReachability InternetReachability() {
    auto reachability = NetworkReachability::NotReachable;
    for (const auto& link : base::ListNetworkInterfaces()) {
        // all_of is true of an empty list, so a link without addresses is skipped too.
        if (!link.isUp || link.isLoopback || std::ranges::all_of(link.addresses, &base::IpAddress::IsLinkLocal))
            continue;
        const bool isModem = link.name.starts_with("ww") || link.name.starts_with("rmnet");
        if (!isModem) return NetworkReachability::ReachableViaLocalAreaNetwork;
        reachability = NetworkReachability::ReachableViaCarrierDataNetwork;
    }
    return reachability;
}

}  // namespace engine
