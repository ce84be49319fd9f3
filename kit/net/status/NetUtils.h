// NetUtils: what the device's network can reach by IPv4 and IPv6.
#pragma once

#include <string>

#include "base/net/Hosts.h"

namespace Qorva {

/// Each question is asked of the system anew, and may block briefly. Usable from any thread.
class NetUtils {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Net.NetUtils";

    /// Whether the text is an IP address of either family.
    static bool IsIPv4Address(std::string_view addrString);
    /// An IPv4 address on an interface that is up, and no wired link that has IPv6 only. Tunnels and the loopback do
    /// not count. False when the system lists no interfaces.
    static bool IsIPv4Available();
    /// The same question through Android's Java runtime. False, after an error line, where there is none.
    static bool IsIPv4AvailableForAndroid();
    static base::AddressFamily GetAddressFamilyFromHost(std::string_view host);
};

}  // namespace Qorva
