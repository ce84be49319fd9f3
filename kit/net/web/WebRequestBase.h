// WebRequestBase: one HTTP request, which is configured, sent, and ends with a WebResult.
#pragma once

#include "base/tasks/Task.h"
#include "base/types/SharedObject.h"
#include "kit/foundation/util/Disposable.h"
#include "kit/net/web/WebResult.h"

namespace Qorva {

struct WebRequestEventArgs {
    WebResponsePtr Response() const { return Result ? Result->Response : nullptr; }

    /// Nothing when the request starts.
    std::optional<WebResult> Result;
    WebRequestPtr Request;
};

using WebRequestEvent = base::Event<const WebRequestEventArgs&>;

/// OnRequestStarted when a request goes out, and then one of the other two. A request that fails before it goes out
/// raises none.
struct WebRequestEvents {
    WebRequestEvent OnRequestStarted;
    WebRequestEvent OnError;
    WebRequestEvent OnSuccess;

protected:
    void ClearHandlers();
    void RaiseOutcome(const WebResult& result) const;
};

/// Always owned by a shared_ptr. One thread configures it before it is sent.
class WebRequestBase : public Disposable, public WebRequestEvents, public base::SharedObject<WebRequestBase> {
public:
    const std::string& Url() const { return _properties->url; }
    void SetUrl(std::string url) { _properties->url = std::move(url); }
    WebMethod Method() const { return _properties->method; }
    void SetMethod(WebMethod method) { _properties->method = method; }
    WebHeaders& Headers() { return _properties->headers; }
    const WebHeaders& Headers() const { return _properties->headers; }

    const WebBody& Bytes() const { return _properties->bytes; }
    void SetBytes(WebBody bytes) { _properties->bytes = std::move(bytes); }
    /// The body again, but out of reach once the request has been disposed.
    std::optional<std::string> Text() const;
    void SetText(std::string text);

    // Zero means none.
    base::TimeSpan TimeoutTimeSpan() const { return _properties->timeout; }
    void SetTimeoutTimeSpan(base::TimeSpan timeout) { _properties->timeout = timeout; }
    base::TimeSpan ProgressTimeoutTimeSpan() const { return _properties->progressTimeout; }
    void SetProgressTimeoutTimeSpan(base::TimeSpan timeout) { _properties->progressTimeout = timeout; }

    /// While it is set, a finished exchange is not reported.
    virtual bool HoldCompletion() const = 0;
    virtual void SetHoldCompletion(bool hold) = 0;

    /// A failure of the network or the server is a failed result, not a fault.
    virtual base::Task<WebResult> Send() = 0;
    virtual bool HasSent() const = 0;
    /// The time since it was sent.
    virtual base::TimeSpan AgeTimeSpan() const = 0;
    // From 0 to 1.
    virtual float Progress() const = 0;
    virtual float UploadProgress() const = 0;

    /// Shows no secrets, and no encoded body.
    std::string ToString() const;

protected:
    WebRequestBase() = default;
    /// For a request that stands for another: the two have the same address, headers, body and time-outs.
    explicit WebRequestBase(const WebRequestPtr& wrapped) : _properties(wrapped->_properties) {}

private:
    struct Properties {
        std::string url;
        WebMethod method = WebMethod::Get;
        WebHeaders headers;
        WebBody bytes;
        base::TimeSpan timeout{};
        base::TimeSpan progressTimeout{};
    };

    const std::shared_ptr<Properties> _properties = std::make_shared<Properties>();
};

}  // namespace Qorva
