/*
 * Makes requests that already carry a NoInternet error when the caller receives them, so code that
 * needs a web client can run without a network.
 */
#include "kit/net/clients/WebClientNoOp.h"

#include "kit/logger/Log.h"
#include "kit/net/clients/WebRequestManual.h"
#include "platform/engine/web/WebRequest.h"

namespace Qorva {

WebRequestPtr WebClientNoOp::CreateRequest(WebMethod method, const std::string& url, WebBody payload) {
    const auto request = WebRequestManual::Create(method, url, std::move(payload));
    // Forwarding is set up before the error, so that the client's own events can report it.
    ForwardEvents(*request, &Log<WebClientNoOp>::Instance());
    request->SetError(false, WebError::NoInternet, "WebClientNoOp always returning WebError.NoInternet");
    return request;
}

WebRequestPtr WebClientNoOp::CreateRequest(const std::string& url, const std::optional<FormFields>& parameters) {
    const WebRequestPtr request = CreateRequest(WebMethod::Post, url, std::nullopt);
    // Fields a=1 and b=2 become the body a=1&b=2. An empty set still sets the content type; an
    // absent one sets neither.
    if (parameters) {
        std::vector<std::string> pairs;
        for (const auto& [key, value] : *parameters) pairs.push_back(key + '=' + value);
        request->SetText(base::Join(pairs, "&"));
        request->Headers()["Content-Type"] = engine::kFormContentType;
    }
    return request;
}

}  // namespace Qorva
