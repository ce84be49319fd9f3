#include "kit/net/engine/EngineWebClient.h"

#include "base/text/Secrets.h"
#include "kit/logger/Log.h"

namespace Qorva {

WebRequestPtr EngineWebClient::CreateRequest(WebMethod method, const std::string& url, WebBody payload) {
    Log<EngineWebClient>::Trace(
        "Creating request for url: {0}, method: {1}, payload size: {2}", [&] { return base::MaskSecrets(url); }, method,
        payload ? payload->size() : 0);
    const bool isUsable = CheckNotDisposed();
    if (!Preconditions::NotNullOrEmpty(url, "url") || !isUsable) return nullptr;

    const auto request =
        EngineWebRequest::Create(RewriteHook(), _settings, _threadDispatcher, CreateEngineWebRequestProxy);
    request->SetMethod(method);
    request->SetUrl(url);
    request->SetBytes(std::move(payload));
    request->SetHoldCompletion(HoldCompletion());
    ForwardEvents(*request);
    return request;
}

WebRequestPtr EngineWebClient::CreateRequest(const std::string& url, const std::optional<FormFields>& parameters) {
    const WebRequestPtr request = CreateRequest(WebMethod::Post, url, std::nullopt);
    if (request && parameters) {
        request->SetBytes(engine::EncodeForm(*parameters));
        request->Headers()["Content-Type"] = engine::kFormContentType;
    }
    return request;
}

}  // namespace Qorva
