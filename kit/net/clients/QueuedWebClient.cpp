/*
 * Puts a queue between the sender of a request and the wrapped client. Sending a QueuedRequest
 * only schedules it; PumpQueue later takes it from the queue, counts it as active and sends the
 * wrapped request. The outcome goes back through the request's task source, after which
 * CompleteRequest frees the slot and pumps again. While the status is offline, one shared wait
 * ends in either another pump or a purge. Client and request each have their own mutex, neither of
 * them recursive, so every call that leads back into the queue is made after the lock's scope has
 * ended.
 */
#include "kit/net/clients/QueuedWebClient.h"

#include "base/text/Secrets.h"
#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/foundation/util/Weakly.h"
#include "kit/logger/Log.h"
#include "kit/net/status/NetStatus.h"
#include "kit/tasks/QTaskExtensions.h"

namespace Qorva {
namespace {

using ClientLog = Log<QueuedWebClient>;

}  // namespace

/// Stands for a request of the wrapped client, whose address, headers, body and time-outs it shares.
class QueuedWebClient::QueuedRequest final : public WebRequestBase {
public:
    // The base is initialised before the members, so it still sees the wrapped request before the
    // last initialiser moves it away.
    QueuedRequest(std::weak_ptr<QueuedWebClient> client, WebRequestPtr wrapped)
        : WebRequestBase(wrapped), _client(std::move(client)), _wrapped(std::move(wrapped)) {}

    /// Raises the wrapped request's events as this one's.
    void Follow() {
        // One handler serves all three events: the captured member pointer selects the event on
        // the wrapped request and the same one on this. It needs weak_from_this, so Follow can run
        // only once a shared_ptr owns the request.
        for (const auto event :
             {&WebRequestEvents::OnRequestStarted, &WebRequestEvents::OnError, &WebRequestEvents::OnSuccess}) {
            _subscriptions.push_back(
                (_wrapped.get()->*event)
                    .Subscribe(Weakly(weak_from_this(), [this, event](const WebRequestEventArgs& args) {
                        std::optional<WebResult> result;
                        if (args.Result) result = WrapResult(*args.Result);
                        if (result) result->PreventUncheckedError();
                        (this->*event).Raise({std::move(result), shared_from_this()});
                    })));
        }
    }

    base::Task<WebResult> Send() override;
    bool HasSent() const override { return _wrapped->HasSent(); }
    base::TimeSpan AgeTimeSpan() const override { return _wrapped->AgeTimeSpan(); }
    bool HoldCompletion() const override { return _wrapped->HoldCompletion(); }
    void SetHoldCompletion(bool hold) override { _wrapped->SetHoldCompletion(hold); }
    float Progress() const override { return _wrapped->Progress(); }
    float UploadProgress() const override { return _wrapped->UploadProgress(); }

    /// Ends the request with a failure, unless the wrapped one has gone out already.
    void Fail(const std::string& message) {
        if (IsDisposed()) return;
        ClientLog::Info("Marking request to {0} with a failure for reason: {1}", base::MaskSecrets(Url()), message);
        if (_wrapped->HasSent()) return;
        Finish(Failure(message));
    }

    bool IsFailed() const {
        const std::lock_guard lock(_mutex);
        return _failure.has_value();
    }

    /// Sends the wrapped request, and ends with its outcome.
    void SendWrapped(std::function<void()> then) {
        // The continuation holds this request, so it outlives the send even if the caller drops
        // it. The outcome is delivered before then() runs, because then() leads to
        // CompleteRequest, which disposes the request.
        const auto self = std::static_pointer_cast<QueuedRequest>(shared_from_this());
        _wrapped->Send().OnDone([self, then = std::move(then)](const base::Task<WebResult>& sent) {
            // A task that did not succeed has no WebResult to rewrap, so its state is handed to
            // the source as it is.
            if (sent.IsSucceeded())
                self->Finish(self->WrapResult(sent.Result()));
            else if (auto source = self->TakeSource())
                QTaskExtensions::MarshalResults(*source, sent);
            then();
        });
    }

private:
    // Rebuilds the result so that it names this request and not the wrapped one; response,
    // retryability and error details are carried over.
    WebResult WrapResult(const WebResult& result) {
        if (result.PeekSuccessful()) return {shared_from_this(), result.Response};
        const auto& error = *result.GetErrorInfo();
        return {shared_from_this(), result.Response,    result.IsRetryable, result.ErrorValue().ErrorType,
                error.Message(),    error.InnerError(), error.Exception()};
    }

    WebResult Failure(std::string message) {
        return WebResult::Retryable(shared_from_this(), WebError::UnknownError, std::move(message));
    }

    /// The result's source is given up once it has a result, which holds this request.
    std::optional<base::TaskCompletionSource<WebResult>> TakeSource() {
        // The exchange under the lock gives the source to one caller only. Whoever finishes,
        // disposes or rejects the request later gets nothing, so the result is set once.
        const std::lock_guard lock(_mutex);
        return std::exchange(_source, std::nullopt);
    }

    void Finish(const WebResult& result) {
        // Only a failure from before the wrapped request went out is remembered, and the first
        // message wins; a later Send returns it. The lock must end with this block, because
        // TakeSource locks the same mutex.
        if (!result.PeekSuccessful() && !_wrapped->HasSent()) {
            const std::lock_guard lock(_mutex);
            if (!_failure) _failure = result.GetErrorInfo()->Message();
        }
        if (auto source = TakeSource()) source->TrySetResult(result);
    }

    // Unqueue erases under the client's lock and so succeeds for one caller only. The source is
    // failed here only if neither the pump nor a purge has already taken the item.
    void OnDispose() override {
        _subscriptions.clear();
        _wrapped->Dispose();
        // A request that is still waiting in the queue would otherwise never end.
        if (const auto client = _client.lock(); client && client->Unqueue(*this))
            if (auto source = TakeSource()) source->TrySetResult(Failure("QueuedRequest is disposed"));
    }

    // Weak, because the client's queue holds its requests: a strong pointer back would keep both
    // alive.
    const std::weak_ptr<QueuedWebClient> _client;
    const WebRequestPtr _wrapped;
    std::vector<base::Subscription> _subscriptions;
    mutable std::mutex _mutex;  // Guards the two below.
    // Present from construction until TakeSource gives it away.
    std::optional<base::TaskCompletionSource<WebResult>> _source{std::in_place};
    std::optional<std::string> _failure;

    friend class QueuedWebClient;
};

base::Task<WebResult> QueuedWebClient::QueuedRequest::Send() {
    if (IsDisposed()) return base::CompletedTask(Failure("QueuedRequest is disposed"));
    std::optional<base::Task<WebResult>> task;
    {
        // The task is fetched before scheduling, since ScheduleRequest pumps the queue and may
        // finish the request, and so use up the source, before it returns. The failure is looked
        // at first, so that a purged request reports its own reason.
        const std::lock_guard lock(_mutex);
        if (_failure) return base::CompletedTask(Failure(*_failure));
        if (!_source) return base::CompletedTask(Failure("QueuedRequest was sent before"));
        task = _source->GetTask();
    }
    const auto client = _client.lock();
    if (!client) return base::CompletedTask(Failure("QueuedRequest is disposed"));
    ClientLog::Info("Scheduling request to: {0} with {1} items in the queue.", base::MaskSecrets(Url()),
                    client->QueueLength());
    // Refused when the queue is full or the client is disposed. Dropping the source makes the
    // request unusable from then on, so another attempt needs a new request.
    if (!client->ScheduleRequest({.request = std::static_pointer_cast<QueuedRequest>(shared_from_this())})) {
        TakeSource();
        return base::CompletedTask(Failure("QueuedRequest is overflown"));
    }
    return *task;
}

std::shared_ptr<QueuedWebClient> QueuedWebClient::Create(std::shared_ptr<WebClientBase> wrappedClient,
                                                         std::shared_ptr<NetStatusBase> netStatus,
                                                         std::shared_ptr<const NetSettings> settings,
                                                         std::shared_ptr<ThreadDispatcherBase> threadDispatcher) {
    MultiPreconditions checks;
    checks.NotNull(netStatus, "netStatus");
    checks.NotNull(settings, "settings");
    checks.NotNull(wrappedClient, "wrappedClient");
    if (!checks.IsSuccessful()) {
        // Callers get an object and not null. It is disposed from the start, so the CreateRequest
        // methods return before they touch the missing wrapped client.
        const auto unusable = std::make_shared<QueuedWebClient>(Passkey(), nullptr, nullptr, nullptr, nullptr);
        unusable->Dispose();
        return unusable;
    }
    if (std::dynamic_pointer_cast<NetStatus>(netStatus))
        ClientLog::Info(
            "QueuedWebClient configured with the default NetStatus.  Requests will only be sent if some other process "
            "sets NetStatus.IsOnline.");
    return std::make_shared<QueuedWebClient>(Passkey(), std::move(wrappedClient), std::move(netStatus),
                                             std::move(settings), std::move(threadDispatcher));
}

// Public because std::make_shared has to reach it; Passkey is a private type that outside code
// cannot name. Nothing is checked here, as Create has done so.
QueuedWebClient::QueuedWebClient(Passkey, std::shared_ptr<WebClientBase> wrappedClient,
                                 std::shared_ptr<NetStatusBase> netStatus, std::shared_ptr<const NetSettings> settings,
                                 std::shared_ptr<ThreadDispatcherBase> threadDispatcher)
    : _wrappedClient(std::move(wrappedClient)),
      _netStatus(std::move(netStatus)),
      _settings(std::move(settings)),
      _threadDispatcher(std::move(threadDispatcher)) {}

WebRequestPtr QueuedWebClient::CreateRequest(WebMethod method, const std::string& url, WebBody payload) {
    if (!CheckNotDisposed()) return nullptr;
    return Wrap(_wrappedClient->CreateRequest(method, url, std::move(payload)));
}

WebRequestPtr QueuedWebClient::CreateRequest(const std::string& url, const std::optional<FormFields>& parameters) {
    if (!CheckNotDisposed()) return nullptr;
    return Wrap(_wrappedClient->CreateRequest(url, parameters));
}

// The hook methods do not look at disposal, so they test the pointer: a client made without its
// services has no wrapped one.
WebRewriteHook QueuedWebClient::RewriteHook() const {
    return _wrappedClient ? _wrappedClient->RewriteHook() : nullptr;
}

void QueuedWebClient::SetRewriteHook(WebRewriteHook hook) {
    if (_wrappedClient) _wrappedClient->SetRewriteHook(std::move(hook));
}

// Events travel from the wrapped request to the queued one and from there to this client. Follow
// comes after make_shared because weak_from_this is still empty inside a constructor.
WebRequestPtr QueuedWebClient::Wrap(WebRequestPtr request) {
    if (!request) return nullptr;
    request->SetHoldCompletion(HoldCompletion());
    const auto queued = std::make_shared<QueuedRequest>(std::static_pointer_cast<QueuedWebClient>(shared_from_this()),
                                                        std::move(request));
    queued->Follow();
    ForwardEvents(*queued);
    return queued;
}

void QueuedWebClient::QueueDelayedRequest(DelayedWebRequest requestFunc) {
    MultiPreconditions checks;
    checks.CheckForFailure(CheckNotDisposed());
    checks.NotNull(requestFunc, "requestFunc");
    if (!checks.IsSuccessful()) return;
    // Reads the callback's type, so it has to come before the move below.
    ClientLog::Info("Scheduling delayed request: {0}.{1} with {2} in the queue", requestFunc.target_type().name(),
                    "operator()", QueueLength());
    ScheduleRequest({.requestFunc = std::move(requestFunc)});
}

// With a limit of 10, nine active requests leave room for one more and ten leave none. The lock is
// released before the status is asked, so its code never runs under it.
bool QueuedWebClient::IsClearAndOnline() const {
    if (!_netStatus) return false;
    {
        const std::lock_guard lock(_mutex);
        if (_activeRequests >= _settings->MaxConcurrentRequests) return false;
    }
    return _netStatus->IsOnline();
}

// With 255 items queued the new one is accepted, with 256 it is refused. The pump runs either way,
// and outside the lock, which it takes itself.
bool QueuedWebClient::ScheduleRequest(Item item) {
    bool accepted = false;
    if (!IsDisposed()) {
        const std::lock_guard lock(_mutex);
        if (_requestQueue.size() < kMaxRequestQueueSize) {
            _requestQueue.push_back(std::move(item));
            accepted = true;
        }
    }
    PumpQueue();
    return accepted;
}

void QueuedWebClient::PumpQueue() {
    if (!_netStatus) return;
    {
        const std::lock_guard lock(_mutex);
        // An early way out for nested calls: a request that completes inside DoActualSend pumps
        // again from CompleteRequest. That call returns here, and the outer loop goes on without
        // growing the stack.
        if (_pumpingQueue) return;
    }
    ClientLog::Trace("Pumping queued web requests.");
    if (!_netStatus->IsOnline()) return WaitForInternet();

    {
        const std::lock_guard lock(_mutex);
        // Claims the pump. The flag is tested again because the lock was released while the status
        // was asked, and another thread may have claimed it meanwhile.
        if (std::exchange(_pumpingQueue, true)) return;
    }
    // Clears the flag on each way out, exceptions from callbacks included. The break below leaves
    // the inner lock's scope first, so the destructor can lock again.
    struct Done {
        ~Done() {
            const std::lock_guard lock(client._mutex);
            client._pumpingQueue = false;
        }
        QueuedWebClient& client;
    } done{*this};
    // The condition is tested anew for each item. With 12 requests queued, a limit of 10 and none
    // finishing meanwhile, ten go out and two stay until a CompleteRequest pumps again.
    while (IsClearAndOnline()) {
        Item item;
        {
            const std::lock_guard lock(_mutex);
            if (_requestQueue.empty()) break;
            item = std::move(_requestQueue.front());
            _requestQueue.pop_front();
            // Only the holder of the pump raises the count, so testing and raising it under
            // separate locks cannot exceed the limit. Callbacks are not counted, since no
            // CompleteRequest follows them.
            if (item.request) ++_activeRequests;
        }
        if (item.request)
            DoActualSend(item.request);
        else
            item.requestFunc(false);
    }
}

void QueuedWebClient::WaitForInternet() {
    const base::TimeSpan wait = _settings->WebQueueWaitForInternetTimeoutTimeSpan;
    if (wait == base::TimeSpan::zero()) {
        ClientLog::Warn("No Internet connection.  Purging all pending requests.");
        return PurgeRequests("No Internet connection, failing immediately.");
    }
    {
        const std::lock_guard lock(_mutex);
        // One wait serves the whole queue, and later items do not extend it. With the default 5
        // seconds, a request queued 3 seconds into the wait has 2 left before the purge.
        if (std::exchange(_waitingForInternet, true)) return;
    }
    const auto self = std::static_pointer_cast<QueuedWebClient>(shared_from_this());
    _netStatus->RunWhenOnline(Weakly(std::weak_ptr(self),
                                     [this, wait](bool online) {
                                         {
                                             // Cleared before pumping, because a pump that finds
                                             // the status offline again has to be able to start a
                                             // new wait.
                                             const std::lock_guard lock(_mutex);
                                             _waitingForInternet = false;
                                         }
                                         if (online) return PumpQueue();
                                         ClientLog::Warn(
                                             "No Internet connection available after {0} seconds.  Purging all "
                                             "pending requests.",
                                             base::TotalSeconds(wait));
                                         PurgeRequests("No Internet connection after " + base::FormatTimeSpan(wait));
                                     }),
                              wait);
}

void QueuedWebClient::DoActualSend(const std::shared_ptr<QueuedRequest>& request) {
    // A request that can no longer go out still gives its slot back.
    if (!request->CheckNotDisposed()) return CompleteRequest(request);
    if (request->IsFailed()) {
        ClientLog::Info(
            "Attempting to actually send a queued request after it was already marked as failed.  Completing and "
            "continuing.");
        return CompleteRequest(request);
    }
    // Balances the count raised in PumpQueue: as long as the client lives, a finished send leads
    // to one CompleteRequest. The client is held weakly, the request strongly.
    request->SendWrapped(Weakly(
        weak_from_this(), [this, request] { CompleteRequest(std::static_pointer_cast<QueuedRequest>(request)); }));
}

void QueuedWebClient::CompleteRequest(const std::shared_ptr<QueuedRequest>& request) {
    ClientLog::Trace("Request completed, {0} still queued.", QueueLength());
    {
        const std::lock_guard lock(_mutex);
        // The slot is given back before the pump; otherwise, with 10 of 10 active, the pump would
        // find no room for the next item.
        --_activeRequests;
    }
    request->Dispose();
    PumpQueue();
}

void QueuedWebClient::PurgeRequests(const std::string& reason) {
    ClientLog::Info("Purging all request for reason: {0}", reason);
    std::deque<Item> purged;
    {
        const std::lock_guard lock(_mutex);
        // The queue is emptied in one step and worked off without the lock, because callbacks and
        // Dispose may come back into this client. What they queue lands in the new queue and is
        // not part of this purge. Active requests are left alone.
        purged.swap(_requestQueue);
    }
    for (const Item& item : purged) {
        if (!item.request) {
            item.requestFunc(true);
            continue;
        }
        // Fail has to come before Dispose. It does nothing on a disposed request, and Dispose
        // alone would not end the task, as Unqueue no longer finds the item.
        item.request->Fail("Purging all web requests: " + reason);
        item.request->Dispose();
    }
}

// Compares addresses; queued callbacks have a null request and so never match.
bool QueuedWebClient::Unqueue(const QueuedRequest& request) {
    const std::lock_guard lock(_mutex);
    const auto found =
        std::ranges::find_if(_requestQueue, [&](const Item& item) { return item.request.get() == &request; });
    if (found == _requestQueue.end()) return false;
    _requestQueue.erase(found);
    return true;
}

// Takes the lock, so it must not be called with it held. The count includes delayed callbacks and
// may be outdated by the time it is logged.
std::size_t QueuedWebClient::QueueLength() const {
    const std::lock_guard lock(_mutex);
    return _requestQueue.size();
}

void QueuedWebClient::OnDispose() {
    // A client without a status was never able to queue anything. The wrapped client is not
    // disposed here.
    if (_netStatus) PurgeRequests("The QueuedWebClient is being disposed.");
}

}  // namespace Qorva
