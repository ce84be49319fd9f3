// Whether the device is attached to a network. That says nothing about whether a server can be reached.
#pragma once

#include "base/types/EnumNames.h"

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

constexpr auto EnumNames(NetworkReachability) {
    using enum NetworkReachability;
    return base::NameTable<NetworkReachability>({{NotReachable, "NotReachable"},
                                                 {ReachableViaCarrierDataNetwork, "ReachableViaCarrierDataNetwork"},
                                                 {ReachableViaLocalAreaNetwork, "ReachableViaLocalAreaNetwork"}});
}

/// Looks at the network interfaces, and sends nothing. Any thread.
NetworkReachability InternetReachability();

}  // namespace engine
