#include "kit/net/status/DnsResolver.h"

#include "base/tasks/ThreadPool.h"

namespace Qorva {

base::Task<std::vector<base::IpAddress>> DnsResolver::GetHostAddressesAsync(const std::string& host) {
    return base::ThreadPool::Shared().Run([host] { return base::ResolveHost(host); });
}

}  // namespace Qorva
