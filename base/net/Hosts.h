// IP addresses: those of a host name, and those of this machine's network interfaces.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors/Exception.h"

namespace base {

using SocketException = NamedException<"SocketException">;

enum class AddressFamily { IPv4, IPv6 };

struct IpAddress {
    /// Reads a literal of either family.
    static std::optional<IpAddress> Parse(std::string_view text);

    bool IsLoopback() const;
    bool IsLinkLocal() const;
    bool operator==(const IpAddress&) const = default;

    AddressFamily family = AddressFamily::IPv4;
    /// In the canonical form.
    std::string text;
};

/// Blocks. Throws SocketException when the name does not resolve.
std::vector<IpAddress> ResolveHost(const std::string& host);

struct NetworkInterface {
    std::string name;
    bool isUp = false;
    bool isLoopback = false;
    /// A tunnel, or another link with one peer.
    bool isPointToPoint = false;
    bool isEthernet = false;
    std::vector<IpAddress> addresses;
};

/// None when the system does not tell.
std::vector<NetworkInterface> ListNetworkInterfaces();

bool SupportsIPv6();

}  // namespace base
