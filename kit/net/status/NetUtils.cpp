/*
 * Judges the device's IP support from its list of network interfaces, once through the base
 * library and once through Java. Both ways skip interfaces that say nothing about an outside
 * connection, ignore link-local addresses, and combine what is left into one answer.
 * GetAddressFamilyFromHost() builds on the Java way to choose the family for a host.
 */
#include "kit/net/status/NetUtils.h"

#include <functional>

#include "kit/logger/Log.h"
#include "platform/android/JavaBridge.h"

namespace Qorva {
namespace {

using android::JavaClass;
using android::JavaObject;

/// Calls `visit` with each element of a java.util.Enumeration.
void ForEachElement(const JavaObject& enumeration, const std::function<void(const JavaObject&)>& visit) {
    while (enumeration && enumeration.Call<bool>("hasMoreElements")) visit(enumeration.Call<JavaObject>("nextElement"));
}

}  // namespace

bool NetUtils::IsIPv4Address(std::string_view addrString) {
    return base::IpAddress::Parse(addrString).has_value();
}

bool NetUtils::IsIPv4Available() {
    const std::vector<base::NetworkInterface> interfaces = base::ListNetworkInterfaces();
    bool ipv4Found = false;
    bool ipv6Only = false;
    for (const base::NetworkInterface& networkInterface : interfaces) {
        // Tunnels named utun are recognised by name as well, in case the point-to-point flag does
        // not give them away.
        if (networkInterface.isPointToPoint || networkInterface.isLoopback || !networkInterface.isUp ||
            networkInterface.name.find("utun") != std::string::npos || networkInterface.addresses.empty())
            continue;
        const auto& addresses = networkInterface.addresses;
        const bool hasIPv4 = std::ranges::any_of(addresses, [](const base::IpAddress& address) {
            // A link-local address is valid on its own link only, so it does not show that IPv4
            // leads any further.
            return address.family == base::AddressFamily::IPv4 && !address.IsLinkLocal();
        });
        ipv4Found = ipv4Found || hasIPv4;
        const bool hasRoutableIPv6 = std::ranges::any_of(addresses, [](const base::IpAddress& address) {
            return address.family == base::AddressFamily::IPv6 && !address.IsLinkLocal();
        });
        // Only an Ethernet interface can veto here. Wi-Fi with IPv4 beside an Ethernet link with
        // only routable IPv6 gives true and true, and so the answer false.
        if (networkInterface.isEthernet && !hasIPv4 && hasRoutableIPv6) ipv6Only = true;
    }
    return ipv4Found && !ipv6Only;
}

bool NetUtils::IsIPv4AvailableForAndroid() {
    try {
        bool ipv4Found = false;
        bool ipv6OnlyFound = false;
        ForEachElement(
            JavaClass("java.net.NetworkInterface").CallStatic<JavaObject>("getNetworkInterfaces"),
            [&](const JavaObject& networkInterface) {
                // The return leaves only this visit, and the enumeration goes on with the next
                // interface.
                if (networkInterface.Call<bool>("isLoopback") || networkInterface.Call<bool>("isPointToPoint") ||
                    !networkInterface.Call<bool>("isUp") || networkInterface.Call<bool>("isVirtual"))
                    return;
                // Collected per interface, because IPv4 on one does not make up for its absence on
                // another.
                bool hasIPv4 = false;
                bool hasIPv6 = false;
                ForEachElement(networkInterface.Call<JavaObject>("getInetAddresses"), [&](const JavaObject& address) {
                    if (address.Call<bool>("isLinkLocalAddress")) return;
                    hasIPv4 = hasIPv4 || address.IsInstanceOf("java.net.Inet4Address");
                    hasIPv6 = hasIPv6 || address.IsInstanceOf("java.net.Inet6Address");
                });
                ipv4Found = ipv4Found || hasIPv4;
                // Unlike in IsIPv4Available(), any interface that was not skipped can veto, not
                // just Ethernet. One with link-local addresses alone sets neither flag.
                ipv6OnlyFound = ipv6OnlyFound || (hasIPv6 && !hasIPv4);
            });
        return ipv4Found && !ipv6OnlyFound;
    } catch (const std::exception&) {
        Log<NetUtils>::Error(std::current_exception(), "Error detecting IPV4.");
        return false;
    }
}

base::AddressFamily NetUtils::GetAddressFamilyFromHost(std::string_view host) {
    // The tests run from left to right and stop at the first that holds, so Java is asked only for
    // a host name on a system that supports IPv6.
    if (!base::SupportsIPv6() || IsIPv4Address(host) || IsIPv4AvailableForAndroid()) return base::AddressFamily::IPv4;
    return base::AddressFamily::IPv6;
}

}  // namespace Qorva
