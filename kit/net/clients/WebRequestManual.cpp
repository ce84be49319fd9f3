#include "kit/net/clients/WebRequestManual.h"

#include "kit/foundation/util/TimeUtil.h"

namespace Qorva {

std::shared_ptr<WebRequestManual> WebRequestManual::Create(WebMethod method, std::string url, WebBody bytes) {
    return std::shared_ptr<WebRequestManual>(new WebRequestManual(method, std::move(url), std::move(bytes)));
}

WebRequestManual::WebRequestManual(WebMethod method, std::string url, WebBody bytes) {
    SetMethod(method);
    SetUrl(std::move(url));
    SetBytes(std::move(bytes));
}

void WebRequestManual::SetSuccess(WebResponsePtr response) {
    _makeResult = [response](WebRequestPtr self) { return WebResult(std::move(self), response); };
    CompletePendingSend();
}

void WebRequestManual::SetError(bool isRetryable, WebError error, std::string message) {
    _makeResult = [=](WebRequestPtr self) { return WebResult(std::move(self), nullptr, isRetryable, error, message); };
    CompletePendingSend();
}

base::Task<WebResult> WebRequestManual::Send() {
    const base::Task<WebResult> task = _pendingSend.emplace().GetTask();
    task.OnDone([this](const auto& ended) { RaiseOutcome(ended.Result()); });  // The result keeps this alive.
    OnRequestStarted.Raise({.Request = shared_from_this()});
    _sentTime = TimeUtil::CurrentTime();
    CompletePendingSend();
    return task;
}

base::TimeSpan WebRequestManual::AgeTimeSpan() const {
    return base::FromSeconds(TimeUtil::CurrentTime() - _sentTime.value_or(0));
}

void WebRequestManual::CompletePendingSend() {
    if (_makeResult && _pendingSend)
        std::exchange(_pendingSend, std::nullopt)->TrySetResult(_makeResult(shared_from_this()));
}

}  // namespace Qorva
