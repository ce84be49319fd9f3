// NetStatus: the connectivity status that follows the requests of one web client, and can probe the network itself.
#pragma once

#include "base/tasks/Cancellation.h"
#include "kit/net/status/DnsResolver.h"
#include "kit/net/status/NetStatusCommon.h"
#include "kit/net/web/WebClientBase.h"

namespace Qorva {

/// Any answer of a server sets it online. No name, no route, no secure connection or no answer in time sets it
/// offline. Other failures, such as a dropped connection, prove neither and leave it as it is.
class NetStatus final : public NetStatusCommon {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Net.NetStatus";

    /// Without a client or a dispatcher it fails a precondition, and follows nothing.
    static std::shared_ptr<NetStatus> Create(const std::shared_ptr<WebClientBase>& webClient,
                                             std::shared_ptr<ThreadDispatcherBase> threadDispatcher,
                                             NetSettings settings, std::shared_ptr<IDnsResolver> dnsResolver = {});
    NetStatus(Passkey, std::shared_ptr<ThreadDispatcherBase> threadDispatcher, NetSettings settings,
              std::shared_ptr<IDnsResolver> dnsResolver);
    ~NetStatus() override { _lifetime.Cancel(); }

    /// Resolves the check host and connects to it. A check that is still under way ends offline first.
    base::Task<bool> ActiveCheck() override;
    /// Whether a TCP connection can be opened; nothing is sent. Applying the time-out is up to the caller.
    base::Task<bool> TestConnect(const std::string& host, int port, base::TimeSpan timeout);

    /// Goes offline first, with the events and the line of a change.
    void Dispose() override;

    /// Makes every active check end offline.
    std::atomic<bool> ForceFailPeriodicCheck = false;

private:
    void Follow(WebClientBase& webClient);
    void OnRequestError(const WebRequestEventArgs& args);

    base::Task<bool> Probe(base::CancellationToken canceled);
    base::Task<std::optional<base::IpAddress>> GetIpAddress(const std::string& host);
    void FinishCheck(const base::TaskCompletionSource<bool>& result, const std::function<bool()>& isReachable);

    const std::shared_ptr<IDnsResolver> _dnsResolver;
    const base::CancellationTokenSource _lifetime;
    Guarded<base::CancellationTokenSource> _activeCheck;
    Guarded<std::vector<base::Subscription>> _subscriptions;
};

}  // namespace Qorva
