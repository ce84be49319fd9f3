#include "kit/net/engine/EngineWebRequest.h"

#include "base/net/Url.h"
#include "base/text/Regex.h"
#include "base/text/Secrets.h"
#include "base/values/Saturate.h"
#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/foundation/util/TimeUtil.h"
#include "kit/logger/Log.h"
#include "kit/net/engine/EngineErrors.h"

namespace Qorva {
namespace {

using RequestLog = Log<EngineWebRequest>;

/// Some platforms tell the status only in a header, or at the start of the error text.
int StatusCodeOf(const engine::WebReply& reply) {
    const int code = base::SaturatingCast<int>(reply.responseCode);
    if (code > 0) return code;
    if (const std::string* line = reply.headers.Find("STATUS"))
        return base::ParseInteger<int>(base::Regex("HTTP.* ([0-9]+)").FirstGroup(*line).value_or(*line)).value_or(code);
    if (reply.error && reply.error->size() >= 5 && (*reply.error)[3] == ':')
        return base::ParseInteger<int>(reply.error->substr(0, 3)).value_or(code);
    return code;
}

WebError ErrorOf(int status, std::string_view errorText) {
    const WebError kind = EngineErrors::GetWebError(errorText);
    if (kind != WebError::UnknownError) return status < 400 ? kind : WebError::Status;
    return status == 200 || status == 0 ? kind : WebError::Status;
}

bool IsRetryable(int status, WebError error) {
    using enum WebError;
    return (status >= 502 && status <= 504) || error == NetworkingError || error == ProgressTimeout ||
           error == Timeout || error == NoDns || error == NoInternet;
}

}  // namespace

EngineWebRequest::EngineWebRequest(WebRewriteHook rewriteHook, const NetSettings& settings,
                                   std::shared_ptr<ThreadDispatcherBase> threadDispatcher,
                                   EngineWebRequestProxyFactory createProxy)
    : _rewriteHook(std::move(rewriteHook)),
      _threadDispatcher(std::move(threadDispatcher)),
      _createProxy(std::move(createProxy)),
      _maxRetries(settings.MaxInternalErrorRetries),
      _maxResponseSize(settings.MaxResponseSize) {
    SetTimeoutTimeSpan(settings.DefaultTimeoutTimeSpan);
    SetProgressTimeoutTimeSpan(settings.DefaultProgressTimeoutTimeSpan);
}

base::Task<WebResult> EngineWebRequest::Send() {
    MultiPreconditions checks;
    checks.CheckForFailure(CheckNotDisposed());
    checks.False(_sent, "sent");
    checks.NotNullOrEmpty(Url(), "No URL specified for web request.");
    if (!checks.IsSuccessful()) return base::CompletedTask(Fail(WebError::UnknownError, checks.ErrorMessage()));

    RequestLog::Trace("Sending HTTP request.");
    _sent = true;
    if (_rewriteHook) _rewriteHook(*this);
    _sentTime = TimeUtil::CurrentTime();

    Sending sending{.request = std::static_pointer_cast<EngineWebRequest>(shared_from_this()),
                    .retriesLeft = _maxRetries};
    try {
        sending.url = base::Url(Url()).ToString();
    } catch (const base::FormatException&) {
        return base::CompletedTask(Fail(
            WebError::UnknownError,
            base::Format("The URL given was not valid: {0}.  Exception: {1}", LoggedUrl(), std::current_exception())));
    }
    OnRequestStarted.Raise({.Request = sending.request});
    Dispatch(sending);
    return sending.outcome.GetTask();
}

void EngineWebRequest::Dispatch(const Sending& sending) {
    const auto attempt = [sending] {
        try {
            sending.request->SendRequest(sending);
        } catch (...) {
            sending.outcome.TrySetError(std::current_exception());
        }
    };
    if (!_threadDispatcher)
        attempt();
    else if (_threadDispatcher->IsDisposed())
        sending.outcome.TrySetResult(Fail(WebError::Canceled, "Request canceled."));
    else
        _threadDispatcher->Invoke(attempt);
}

void EngineWebRequest::SendRequest(const Sending& sending) {
    if (!Preconditions::Null(_attempt.Get(), "request")) return;
    if (HasTimedOut()) {
        RequestLog::Info("Request timed out before it could be sent: {0}", LoggedUrl());
        sending.outcome.TrySetResult(TimeoutResult());
        return;
    }

    const auto attempt = EngineWebRequestWrapper::Create(sending.url, Method(), Headers(), Bytes(), _createProxy);
    _attempt.Set(attempt);
    if (IsDisposed()) attempt->Dispose();
    attempt->SetMaxResponseSize(_maxResponseSize);
    attempt->HoldCompletion = _holdCompletion.load();
    attempt->ProgressTimeout = base::TotalSeconds(ProgressTimeoutTimeSpan());
    if (const auto remaining = RemainingTime()) {
        const auto seconds = std::chrono::ceil<std::chrono::seconds>(*remaining).count();
        attempt->SetRequestTimeout(std::max(1, base::SaturatingCast<int>(seconds)));
    }
    attempt->Run().OnDone([sending, attempt](const auto& run) { sending.request->Conclude(sending, *attempt, run); });
}

void EngineWebRequest::Conclude(const Sending& sending, EngineWebRequestWrapper& attempt, const base::Task<bool>& run) {
    try {
        if (const auto result = Judge(sending, attempt, run)) {
            RaiseOutcome(*result);
            sending.outcome.TrySetResult(*result);
        }
    } catch (...) {
        sending.outcome.TrySetError(std::current_exception());
    }
}

std::optional<WebResult> EngineWebRequest::Judge(const Sending& sending, EngineWebRequestWrapper& attempt,
                                                 const base::Task<bool>& run) {
    if (attempt.IsWebRequestTimedOut()) {
        RequestLog::Info("Request timed out: {0}", LoggedUrl());
        return TimeoutResult();
    }
    if (run.IsFaulted()) std::rethrow_exception(run.Error());

    // Read first: an attempt that another thread disposes gives an empty reply, which would pass for a success.
    engine::WebReply reply = attempt.TakeReply();
    if (run.IsCanceled() || attempt.IsDisposed()) {
        RequestLog::Info("Request canceled for: {0}", LoggedUrl());
        return Fail(WebError::Canceled, "Request canceled.");
    }
    if (!run.Result()) {
        const double seconds = base::TotalSeconds(ProgressTimeoutTimeSpan());
        RequestLog::Info("Request made no progress for {0} seconds and timed out: {1}", seconds, LoggedUrl());
        return Fail(WebError::ProgressTimeout,
                    base::Format("Request made no progress for {0} seconds and timed out.", seconds));
    }
    if (reply.error && EngineErrors::IsRetryableLowLevelNetworkError(*reply.error)) return Retry(sending, *reply.error);

    const WebResult result = GetResult(std::move(reply));
    RequestLog::Trace(
        "Request to {0} finished, result: {1}", [this] { return LoggedUrl(); }, result);
    return result;
}

std::optional<WebResult> EngineWebRequest::Retry(Sending sending, const std::string& error) {
    RequestLog::Info("Detected low-level network error, retries left: {0}", sending.retriesLeft);
    const bool willRetry = sending.retriesLeft-- > 0;
    OnInternalWebError.Raise({sending.request, error, willRetry});
    if (!willRetry) {
        RequestLog::Warn("Not retrying after low-level network error.");
        return Fail(EngineErrors::GetWebError(error), "Gave up retrying after low-level network error: " + error);
    }
    if (const auto attempt = _attempt.Set(nullptr)) attempt->Dispose();
    Dispatch(sending);
    return std::nullopt;
}

WebResult EngineWebRequest::GetResult(engine::WebReply reply) {
    const int status = std::max(StatusCodeOf(reply), 0);
    WebBody body;
    if (status >= 400 || !reply.error) body = std::move(reply.body);
    // The bytes of a text that is not empty are the text itself, so the body is held once.
    WebBody bytes = body && body->empty() ? body : std::nullopt;
    const auto response =
        std::make_shared<BasicWebResponse>(status, std::move(body), std::move(bytes), std::move(reply.headers));

    WebError error = ErrorOf(status, reply.error.value_or(""));
    if (error == WebError::None) return {shared_from_this(), response};
    if (error == WebError::UnknownError && HasTimedOut()) error = WebError::Timeout;
    return {shared_from_this(), response, IsRetryable(status, error), error, reply.error};
}

base::TimeSpan EngineWebRequest::AgeTimeSpan() const {
    return base::FromSeconds(TimeUtil::CurrentTime() - _sentTime);
}

std::optional<base::TimeSpan> EngineWebRequest::RemainingTime() const {
    if (TimeoutTimeSpan() == base::TimeSpan::zero()) return std::nullopt;
    return TimeoutTimeSpan() - std::max(AgeTimeSpan(), base::TimeSpan::zero());
}

bool EngineWebRequest::HasTimedOut() const {
    const auto remaining = RemainingTime();
    return remaining && *remaining <= base::TimeSpan::zero();
}

WebResult EngineWebRequest::TimeoutResult() {
    return Fail(WebError::Timeout,
                base::Format("Request timed out after {0} seconds.", base::TotalSeconds(TimeoutTimeSpan())));
}

WebResult EngineWebRequest::Fail(WebError error, std::string message) {
    return WebResult::Retryable(shared_from_this(), error, std::move(message));
}

std::string EngineWebRequest::LoggedUrl() const {
    return base::MaskSecrets(Url());
}

void EngineWebRequest::SetHoldCompletion(bool hold) {
    _holdCompletion = hold;
    if (const auto attempt = WrappedRequest()) attempt->HoldCompletion = hold;
}

float EngineWebRequest::Progress() const {
    const auto attempt = WrappedRequest();
    return attempt ? attempt->DownloadProgress() : 0;
}

float EngineWebRequest::UploadProgress() const {
    const auto attempt = WrappedRequest();
    return attempt ? attempt->UploadProgress() : 0;
}

void EngineWebRequest::OnDispose() {
    if (const auto attempt = _attempt.Set(nullptr)) attempt->Dispose();
    ClearHandlers();
    OnInternalWebError.Clear();
}

}  // namespace Qorva
