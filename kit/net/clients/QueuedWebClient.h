// QueuedWebClient: holds requests back until the connectivity status says online, and limits how many are in flight.
#pragma once

#include <deque>
#include <mutex>

#include "kit/foundation/dispatch/ThreadDispatcherBase.h"
#include "kit/net/NetSettings.h"
#include "kit/net/status/NetStatusBase.h"
#include "kit/net/web/WebClientBase.h"

namespace Qorva {

/// Queued in place of a request. Called with false when its turn comes, with true when the queue is purged.
using DelayedWebRequest = std::function<void(bool failure)>;

/// Decorates another client. A request that is sent waits in a queue of at most 256 (first in, first out), and goes
/// out while the status is online and fewer than MaxConcurrentRequests are in flight. Offline, the queue waits
/// WebQueueWaitForInternetTimeoutTimeSpan for the connection and is then purged: its requests fail, retryable. The
/// client disposes a request once its result has been delivered; one that is disposed while queued fails at once and
/// gives up its place. Disposing the client purges the queue. Usable from any thread; callbacks and the wrapped
/// requests are never called with its lock held.
class QueuedWebClient final : public WebClientBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Net.QueuedWebClient";
    static constexpr std::size_t kMaxRequestQueueSize = 256;

    /// Without the wrapped client, the status or the settings, a precondition fails and the client keeps none of them:
    /// it then makes no requests.
    static std::shared_ptr<QueuedWebClient> Create(std::shared_ptr<WebClientBase> wrappedClient,
                                                   std::shared_ptr<NetStatusBase> netStatus,
                                                   std::shared_ptr<const NetSettings> settings,
                                                   std::shared_ptr<ThreadDispatcherBase> threadDispatcher);

    /// Null once disposed, or when the wrapped client makes none.
    WebRequestPtr CreateRequest(WebMethod method, const std::string& url, WebBody payload) override;
    WebRequestPtr CreateRequest(const std::string& url, const std::optional<FormFields>& parameters) override;
    WebRewriteHook RewriteHook() const override;
    void SetRewriteHook(WebRewriteHook hook) override;

    /// Takes a place in the queue, though no slot. A callback that finds the queue full is never called.
    void QueueDelayedRequest(DelayedWebRequest requestFunc);
    /// Fewer than MaxConcurrentRequests in flight, and online.
    bool IsClearAndOnline() const;

private:
    class QueuedRequest;
    struct Item {
        std::shared_ptr<QueuedRequest> request;
        DelayedWebRequest requestFunc;
    };
    struct Passkey {};

public:
    QueuedWebClient(Passkey, std::shared_ptr<WebClientBase> wrappedClient, std::shared_ptr<NetStatusBase> netStatus,
                    std::shared_ptr<const NetSettings> settings,
                    std::shared_ptr<ThreadDispatcherBase> threadDispatcher);

private:
    WebRequestPtr Wrap(WebRequestPtr request);
    bool ScheduleRequest(Item item);
    void PumpQueue();
    void WaitForInternet();
    void DoActualSend(const std::shared_ptr<QueuedRequest>& request);
    void CompleteRequest(const std::shared_ptr<QueuedRequest>& request);
    void PurgeRequests(const std::string& reason);
    /// Takes a request out of the queue. False when it was not in it.
    bool Unqueue(const QueuedRequest& request);
    std::size_t QueueLength() const;
    void OnDispose() override;

    const std::shared_ptr<WebClientBase> _wrappedClient;
    const std::shared_ptr<NetStatusBase> _netStatus;
    const std::shared_ptr<const NetSettings> _settings;
    const std::shared_ptr<ThreadDispatcherBase> _threadDispatcher;

    mutable std::mutex _mutex;  // Guards the four below.
    std::deque<Item> _requestQueue;
    int _activeRequests = 0;
    bool _waitingForInternet = false;
    bool _pumpingQueue = false;
};

}  // namespace Qorva
