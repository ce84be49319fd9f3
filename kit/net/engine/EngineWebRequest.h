// EngineWebRequest: a request over the engine's web request, with its retries and time-outs.
#pragma once

#include "kit/foundation/dispatch/ThreadDispatcherBase.h"
#include "kit/net/NetSettings.h"
#include "kit/net/engine/EngineWebRequestWrapper.h"
#include "kit/net/web/WebClientBase.h"
#include "platform/engine/web/WebTransport.h"

namespace Qorva {

struct InternalWebErrorEventArgs {
    WebRequestPtr Request;
    /// The engine's text.
    std::string Error;
    bool WillRetry = false;
};

/// Send() may be called from any thread, once. The attempts start on the dispatcher, if there is one; the events of
/// the outcome are raised, and the task ends, on the main thread. A request that is under way keeps itself alive, and
/// disposing it ends it as Canceled.
class EngineWebRequest final : public WebRequestBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Net.EngineWebRequestImplementation.EngineWebRequest";

    // The error texts that engines report, each the whole text or, for a name with Android or Pre in it, its start.
    // EngineErrors tells by them what kind of failure a request met. Where our own engine reports the same failure,
    // the text is its own.
    static constexpr std::string_view kClientTimeout = "timeout exceeded";
    static constexpr std::string_view kClientTimeoutAndroid = "java.net.SocketTimeoutException:";
    static constexpr std::string_view kNoInternet = "No internet connection found.";
    static constexpr std::string_view kNoInternet2 = "The Internet connection appears to be offline.";
    static constexpr std::string_view kNoInternet3 = engine::WebErrors::kUnreachable;
    static constexpr std::string_view kNoInternet4 = "Cannot resolve destination host";
    static constexpr std::string_view kNoInternetAndroid = "java.net.NoRouteToHostException:";
    static constexpr std::string_view kNoDnsPre = "Could not resolve host:";
    static constexpr std::string_view kNoDns = "A server with the specified hostname could not be found.";
    static constexpr std::string_view kDnsTimeoutPre = "Resolving host timed out:";
    static constexpr std::string_view kDnsAndroidPre = "java.net.UnknownHostException:";
    static constexpr std::string_view kConnectionLost = engine::WebErrors::kConnectionLost;
    static constexpr std::string_view kSslHandshakeErrorIos = engine::WebErrors::kSsl;
    static constexpr std::string_view kSslHandshakeErrorAndroid1 = "javax.net.ssl.SSLHandshakeException:";
    static constexpr std::string_view kSslHandshakeErrorAndroid2 = "javax.net.ssl.SSLException: SSL handshake";

    /// With the constructor's arguments. A request under way holds itself, so it is made only here, for a shared_ptr.
    template <typename... Args>
    static std::shared_ptr<EngineWebRequest> Create(Args&&... args) {
        return std::shared_ptr<EngineWebRequest>(new EngineWebRequest(std::forward<Args>(args)...));
    }

    base::Task<WebResult> Send() override;
    bool HasSent() const override { return !IsDisposed() && _sent; }
    base::TimeSpan AgeTimeSpan() const override;
    bool HoldCompletion() const override { return !IsDisposed() && _holdCompletion; }
    void SetHoldCompletion(bool hold) override;
    float Progress() const override;
    float UploadProgress() const override;

    /// The latest attempt. Null between two, and once disposed.
    std::shared_ptr<EngineWebRequestWrapper> WrappedRequest() const { return IsDisposed() ? nullptr : _attempt.Get(); }
    /// The same attempt, which stands for the engine's web request here.
    std::shared_ptr<EngineWebRequestWrapper> WebRequest() const { return WrappedRequest(); }

    /// For each low-level error that calls for another attempt, also when none is left.
    base::Event<const InternalWebErrorEventArgs&> OnInternalWebError;

private:
    EngineWebRequest(WebRewriteHook rewriteHook, const NetSettings& settings,
                     std::shared_ptr<ThreadDispatcherBase> threadDispatcher, EngineWebRequestProxyFactory createProxy);

    /// What one attempt hands to the next. The request does not hold it, since the result will hold the request.
    struct Sending {
        std::shared_ptr<EngineWebRequest> request;
        std::string url;
        int retriesLeft = 0;
        base::TaskCompletionSource<WebResult> outcome;
    };

    void Dispatch(const Sending& sending);
    void SendRequest(const Sending& sending);
    void Conclude(const Sending& sending, EngineWebRequestWrapper& attempt, const base::Task<bool>& run);
    /// Nothing when another attempt has been started instead.
    std::optional<WebResult> Judge(const Sending& sending, EngineWebRequestWrapper& attempt,
                                   const base::Task<bool>& run);
    std::optional<WebResult> Retry(Sending sending, const std::string& error);
    WebResult GetResult(engine::WebReply reply);

    /// Nothing without a time-out.
    std::optional<base::TimeSpan> RemainingTime() const;
    bool HasTimedOut() const;
    WebResult TimeoutResult();
    WebResult Fail(WebError error, std::string message);
    std::string LoggedUrl() const;
    void OnDispose() override;

    const WebRewriteHook _rewriteHook;
    const std::shared_ptr<ThreadDispatcherBase> _threadDispatcher;
    const EngineWebRequestProxyFactory _createProxy;
    const int _maxRetries;
    const std::size_t _maxResponseSize;
    std::atomic<bool> _sent = false;
    std::atomic<float> _sentTime = 0;
    std::atomic<bool> _holdCompletion = false;
    Guarded<std::shared_ptr<EngineWebRequestWrapper>> _attempt;
};

}  // namespace Qorva
