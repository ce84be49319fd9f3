// WebClientBase: makes web requests, and raises their events as its own.
#pragma once

#include "base/types/SharedObject.h"
#include "kit/foundation/util/Guarded.h"
#include "kit/net/web/WebRequestBase.h"

namespace Qorva {

class LoggerBase;

/// Runs just before a request goes out, and may change its address, headers and body.
using WebRewriteHook = std::function<void(WebRequestBase&)>;

/// Always owned by a shared_ptr. It does not keep its requests: disposing them is up to the caller.
class WebClientBase : public Disposable, public WebRequestEvents, public base::SharedObject<WebClientBase> {
public:
    /// Not yet sent. Null when the client refuses to make it.
    virtual WebRequestPtr CreateRequest(WebMethod method, const std::string& url, WebBody payload) = 0;
    /// A POST of an HTML form, or without a body.
    virtual WebRequestPtr CreateRequest(const std::string& url, const std::optional<FormFields>& parameters) = 0;

    // These two go to the requests that are made from now on.
    virtual WebRewriteHook RewriteHook() const { return _rewriteHook.Get(); }
    virtual void SetRewriteHook(WebRewriteHook hook) { _rewriteHook.Set(std::move(hook)); }
    bool HoldCompletion() const { return _holdCompletion; }
    void SetHoldCompletion(bool hold) { _holdCompletion = hold; }

protected:
    /// Raises each of the request's events on this client, the first time it occurs. With a logger, a handler's
    /// exception is logged there instead of reaching the request.
    void ForwardEvents(WebRequestBase& request, const LoggerBase* guard = nullptr);

private:
    Guarded<WebRewriteHook> _rewriteHook;
    std::atomic<bool> _holdCompletion = false;
};

}  // namespace Qorva
