// EngineWebClient: the web client that reaches the network, through the engine.
#pragma once

#include "kit/net/engine/EngineWebRequest.h"

namespace Qorva {

/// Usable from any thread. Disposing it leaves the requests that it has made alone.
class EngineWebClient final : public WebClientBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Net.EngineWebClient";

    EngineWebClient(NetSettings settings, std::shared_ptr<ThreadDispatcherBase> threadDispatcher)
        : _settings(std::move(settings)), _threadDispatcher(std::move(threadDispatcher)) {}

    // Null for an empty address, and once disposed.
    WebRequestPtr CreateRequest(WebMethod method, const std::string& url, WebBody payload) override;
    WebRequestPtr CreateRequest(const std::string& url, const std::optional<FormFields>& parameters) override;

    /// To be set before requests are made.
    EngineWebRequestProxyFactory CreateEngineWebRequestProxy;

private:
    void OnDispose() override { ClearHandlers(); }

    const NetSettings _settings;
    const std::shared_ptr<ThreadDispatcherBase> _threadDispatcher;
};

}  // namespace Qorva
