// Looking host names up without blocking the caller.
#pragma once

#include "base/net/Hosts.h"
#include "base/tasks/Task.h"

namespace Qorva {

class IDnsResolver {
public:
    virtual ~IDnsResolver() = default;

    /// May end on any thread. Faults for a name that does not resolve.
    virtual base::Task<std::vector<base::IpAddress>> GetHostAddressesAsync(const std::string& host) = 0;
};

class DnsResolver final : public IDnsResolver {
public:
    base::Task<std::vector<base::IpAddress>> GetHostAddressesAsync(const std::string& host) override;
};

}  // namespace Qorva
