#include "kit/net/status/NetStatus.h"

#include "base/net/TcpSocket.h"
#include "base/tasks/ThreadPool.h"
#include "kit/foundation/util/Weakly.h"
#include "kit/logger/Log.h"
#include "kit/tasks/Timeouts.h"

namespace Qorva {
namespace {

using namespace QTaskExtensions;
using StatusLog = Log<NetStatus>;

/// Callback(), on the dispatcher's thread. It never ends if the dispatcher is gone by then.
template <typename T, typename TCallback>
auto CallbackOn(const std::shared_ptr<ThreadDispatcherBase>& dispatcher, const base::Task<T>& task,
                TCallback callback) {
    const base::TaskCompletionSource<T> relay;
    task.OnDone([relay, weak = std::weak_ptr(dispatcher)](const base::Task<T>& ended) {
        ended.Errors();  // The relay carries the fault on.
        if (const auto target = weak.lock(); target && !target->IsDisposed())
            target->Invoke([relay, ended] { relay.TrySetFrom(ended); });
    });
    return Callback(relay.GetTask(), std::move(callback));
}

}  // namespace

std::shared_ptr<NetStatus> NetStatus::Create(const std::shared_ptr<WebClientBase>& webClient,
                                             std::shared_ptr<ThreadDispatcherBase> threadDispatcher,
                                             NetSettings settings, std::shared_ptr<IDnsResolver> dnsResolver) {
    const auto status =
        std::make_shared<NetStatus>(Passkey(), threadDispatcher, std::move(settings), std::move(dnsResolver));
    const bool hasClient = Preconditions::NotNull(webClient, "webClient");
    const bool hasDispatcher = Preconditions::NotNull(threadDispatcher, "threadDispatcher");
    if (hasClient && hasDispatcher) status->Follow(*webClient);
    return status;
}

NetStatus::NetStatus(Passkey, std::shared_ptr<ThreadDispatcherBase> threadDispatcher, NetSettings settings,
                     std::shared_ptr<IDnsResolver> dnsResolver)
    : NetStatusCommon(std::move(settings), std::move(threadDispatcher)),
      _dnsResolver(dnsResolver ? std::move(dnsResolver) : std::make_shared<DnsResolver>()) {}

void NetStatus::Follow(WebClientBase& webClient) {
    const auto on = [this](const WebRequestEvent& event, auto handler) {
        _subscriptions.With([&](auto& kept) { kept.push_back(event.Subscribe(Weakly(weak_from_this(), handler))); });
    };
    on(webClient.OnRequestStarted, [this](const auto& args) { NotifyRequestStarted(args.Request->TimeoutTimeSpan()); });
    on(webClient.OnSuccess, [this](const auto& args) { NotifyRequestSuccess(args); });
    on(webClient.OnError, [this](const auto& args) { OnRequestError(args); });
}

void NetStatus::OnRequestError(const WebRequestEventArgs& args) {
    using enum WebError;
    const WebError error = args.Result ? args.Result->ErrorValue().ErrorType : UnknownError;
    if (error == NoDns || error == NoInternet || error == Timeout || error == ProgressTimeout || error == SslError)
        NotifyRequestError();
    // Every other error could be taken for an answer of the server, and set the status online. But a dropped
    // connection, a cancelled request or an address that could not be used got no answer at all: calling them online
    // would let the batchers spend their retries on a network that is not there, and then drop their jobs. So only a
    // response with a status counts as an answer.
    else if (args.Response() && args.Response()->Status() > 0)
        NotifyRequestSuccess(args);
    else
        StopLagTiming();
}

base::Task<bool> NetStatus::ActiveCheck() {
    StatusLog::Trace("Started active check");
    const base::CancellationTokenSource check;
    _activeCheck.Set(check).Cancel();

    const base::TaskCompletionSource<bool> result;
    const base::CancellationToken canceled = check.Token();
    const auto registration =
        std::make_shared<base::Subscription>(canceled.Register(Weakly(weak_from_this(), [=, this] {
            StatusLog::Trace("canceling ActiveCheck, treating operation as failed / offline");
            FinishCheck(result, [] { return false; });
        })));
    Probe(canceled).OnDone(Weakly(weak_from_this(), [=, this](const base::Task<bool>& probe) {
        if (canceled.IsCancellationRequested()) return;
        registration->Reset();
        FinishCheck(result, [&] { return probe.Result() && !ForceFailPeriodicCheck; });
    }));
    return result.GetTask();
}

base::Task<bool> NetStatus::Probe(base::CancellationToken canceled) {
    const std::weak_ptr<const void> self = weak_from_this();
    const base::TimeSpan timeout = Settings.ActiveCheckTimeoutTimeSpan;

    const auto resolving = WithTimeoutStruct(GetIpAddress(Settings.ActiveCheckUrl), timeout);
    const auto address = co_await base::WhileAlive(self, resolving);
    if (!address || !*address || canceled.IsCancellationRequested() || IsDisposed()) co_return false;

    const auto connecting =
        WithTimeoutStruct(TestConnect((*address)->text, Settings.ActiveCheckPort, timeout), timeout);
    const auto connected = co_await base::WhileAlive(self, connecting);
    co_return connected.value_or(false);
}

void NetStatus::FinishCheck(const base::TaskCompletionSource<bool>& result, const std::function<bool()>& isReachable) {
    if (IsDisposed()) {
        StatusLog::Debug("Active check finished and disposed");
        result.TrySetResult(false);
        return;
    }
    try {
        SetIsOnline(isReachable());
        const bool online = IsOnline();
        result.TrySetResult(online);
        StatusLog::Debug("Active check finished, IsOnline: {0}", online);
    } catch (...) {
        StatusLog::Error("ActiveCheck callback thrown an exception: {0}", base::MessageOf(std::current_exception()));
        result.TrySetResult(false);
    }
}

base::Task<std::optional<base::IpAddress>> NetStatus::GetIpAddress(const std::string& host) {
    if (auto literal = base::IpAddress::Parse(host)) return base::CompletedTask(std::move(literal));
    return CallbackOn(ThreadDispatcher, _dnsResolver->GetHostAddressesAsync(host),
                      [](const auto& lookup) -> std::optional<base::IpAddress> {
                          if (lookup.Error() || lookup.IsCanceled()) return std::nullopt;
                          for (const base::IpAddress& address : lookup.Result())
                              if (address.family == base::AddressFamily::IPv4) return address;
                          return std::nullopt;
                      });
}

base::Task<bool> NetStatus::TestConnect(const std::string& host, int port, base::TimeSpan) {
    if (host.empty() || !std::in_range<std::uint16_t>(port)) {
        StatusLog::Error("BeginConnect thrown an exception: {0}", "The host or the port is not valid.");
        return base::CompletedTask(false);
    }
    const auto connecting = base::ThreadPool::Shared().Run([host, port, ended = _lifetime.Token()] {
        // A host that never answers must not hold up the exit.
        const auto socket = std::make_shared<base::TcpSocket>();
        const base::Subscription interruption = ended.Register([socket] { socket->Close(); });
        socket->Connect(host, port);
    });
    return CallbackOn(ThreadDispatcher, connecting, [](const base::Task<>& ended) {
        if (ended.IsFaulted()) StatusLog::Error("EndConnect thrown an exception: {0}", base::MessageOf(ended.Error()));
        return ended.IsSucceeded();
    });
}

void NetStatus::Dispose() {
    if (IsDisposed()) return;
    GoOfflineForDisposal();
    NetStatusCommon::Dispose();
    _activeCheck.Get().Cancel();
    _lifetime.Cancel();
    _subscriptions.Set({});
}

}  // namespace Qorva
