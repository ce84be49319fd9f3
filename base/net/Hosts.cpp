#include "base/net/Hosts.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netdb.h>
#include <netpacket/packet.h>
#include <unistd.h>

#include <memory>

#include "base/text/Format.h"

namespace base {
namespace {

IpAddress AddressOf(int family, const void* binary) {
    char text[INET6_ADDRSTRLEN] = {};
    inet_ntop(family, binary, text, sizeof text);
    return {family == AF_INET ? AddressFamily::IPv4 : AddressFamily::IPv6, text};
}

void AppendIfIp(std::vector<IpAddress>& addresses, const sockaddr& address) {
    if (address.sa_family == AF_INET)
        addresses.push_back(AddressOf(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr));
    if (address.sa_family == AF_INET6)
        addresses.push_back(AddressOf(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr));
}

}  // namespace

std::optional<IpAddress> IpAddress::Parse(std::string_view text) {
    in6_addr binary;
    for (const int family : {AF_INET, AF_INET6})
        if (inet_pton(family, std::string(text).c_str(), &binary) == 1) return AddressOf(family, &binary);
    return std::nullopt;
}

bool IpAddress::IsLoopback() const {
    return text.starts_with("127.") || text == "::1";
}

bool IpAddress::IsLinkLocal() const {
    return text.starts_with("169.254.") || text.starts_with("fe80:");
}

std::vector<IpAddress> ResolveHost(const std::string& host) {
    const addrinfo hints{.ai_socktype = SOCK_STREAM};
    addrinfo* first = nullptr;
    if (const int failure = getaddrinfo(host.c_str(), nullptr, &hints, &first))
        throw SocketException(Format("Could not resolve {0}: {1}", host, gai_strerror(failure)));
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(first, freeaddrinfo);

    std::vector<IpAddress> addresses;
    for (const addrinfo* entry = first; entry; entry = entry->ai_next) AppendIfIp(addresses, *entry->ai_addr);
    return addresses;
}

std::vector<NetworkInterface> ListNetworkInterfaces() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return {};
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owner(first, freeifaddrs);

    // The system lists an interface once for each of its addresses.
    std::vector<NetworkInterface> interfaces;
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        auto known = std::ranges::find(interfaces, entry->ifa_name, &NetworkInterface::name);
        if (known == interfaces.end())
            known = interfaces.insert(known, {.name = entry->ifa_name,
                                              .isUp = (entry->ifa_flags & IFF_RUNNING) != 0,
                                              .isLoopback = (entry->ifa_flags & IFF_LOOPBACK) != 0,
                                              .isPointToPoint = (entry->ifa_flags & IFF_POINTOPOINT) != 0});
        if (!entry->ifa_addr) continue;
        AppendIfIp(known->addresses, *entry->ifa_addr);
        if (entry->ifa_addr->sa_family == AF_PACKET)
            known->isEthernet = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr)->sll_hatype == ARPHRD_ETHER;
    }
    return interfaces;
}

bool SupportsIPv6() {
    const int probe = socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (probe >= 0) close(probe);
    return probe >= 0;
}

}  // namespace base
