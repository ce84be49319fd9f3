// WebRequestManual: a request whose outcome is set by code instead of by a server.
#pragma once

#include "kit/net/web/WebRequestBase.h"

namespace Qorva {

/// For one thread. The outcome may be set before or after Send(), and each Send() starts a new task.
class WebRequestManual final : public WebRequestBase {
public:
    /// A result holds its request as a shared_ptr, so it is made only here.
    static std::shared_ptr<WebRequestManual> Create(WebMethod method, std::string url, WebBody bytes);

    void SetSuccess(WebResponsePtr response);
    void SetError(bool isRetryable, WebError error, std::string message);

    base::Task<WebResult> Send() override;
    bool HasSent() const override { return _sentTime.has_value(); }
    base::TimeSpan AgeTimeSpan() const override;
    /// Has no effect.
    bool HoldCompletion() const override { return _holdCompletion; }
    void SetHoldCompletion(bool hold) override { _holdCompletion = hold; }
    float Progress() const override { return HasSent() && !_pendingSend ? 1 : 0; }
    float UploadProgress() const override { return HasSent() ? 1 : 0; }

private:
    WebRequestManual(WebMethod method, std::string url, WebBody bytes);

    void CompletePendingSend();
    void OnDispose() override { SetError(false, WebError::Canceled, "disposing"); }

    // A result holds its request, so neither a result nor a task that has ended is kept here.
    std::function<WebResult(WebRequestPtr)> _makeResult;
    std::optional<base::TaskCompletionSource<WebResult>> _pendingSend;
    std::optional<float> _sentTime;
    bool _holdCompletion = false;
};

}  // namespace Qorva
