// ServiceClient: the service client over a web client.
#pragma once

#include "kit/net/web/WebClientBase.h"
#include "kit/services/common/client/ServiceClientCommon.h"

namespace Qorva {

/// A call that times out is not cancelled, and its late reply changes nothing. The web client is not disposed.
class ServiceClient final : public ServiceClientCommon {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Common.ServiceClient";

    /// A call as a command line for a POSIX shell, without its secrets.
    struct CurlCall {
        std::string ToString() const;

        const WebRequestBase& request;
        /// The body before it was compressed.
        const WebBody& jsonStr;
        bool includeCurlRuntime = true;
    };

    /// Each that is null fails a precondition of its own, and the client then refuses every call.
    ServiceClient(std::shared_ptr<WebClientBase> webClient, ServicesSettingsPtr settings);

    ServicesSettingsPtr Settings() const override { return CheckNotDisposed() ? _settings : nullptr; }

    /// Whether a reply says that the session's token has expired or is not valid, for which SessionExpired is raised.
    static bool SaysSessionExpired(const IWebResponse& response);

private:
    base::Task<ServiceTextResult> DoRequest(ServiceCall call) override;
    base::Task<ServiceTextResult> DoSimpleRequest(ServiceCall call) override;

    /// Spends the additional headers.
    WebHeaders TakeKitHeaders(const ServiceCall& call);
    void ApplyReplyRules(const IWebResponse& response) const;
    /// Null when the web client refuses.
    WebRequestPtr CreateRequest(const ServiceCall& call, const std::string& url) const;
    const ServicesSettings& SettingsOf(const ServiceCall& call) const;

    std::shared_ptr<WebClientBase> _webClient;
    ServicesSettingsPtr _settings;
    std::atomic<int> _currentRequestId = 0;
};

}  // namespace Qorva
