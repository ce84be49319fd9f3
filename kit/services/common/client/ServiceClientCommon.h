// ServiceClientCommon: a service client's session, readiness and extra headers, without its way to the network.
#pragma once

#include "base/types/SharedObject.h"
#include "kit/services/common/client/ServiceClientBase.h"

namespace Qorva {

class ServiceClientCommon : public ServiceClientBase, public base::SharedObject<ServiceClientCommon> {
public:
    base::Task<ServiceTextResult> Send(ServiceCall call) final;
    using ServiceClientBase::SimpleRequestString;
    base::Task<ServiceTextResult> SimpleRequestString(ServicePath uri, WebMethod method, WebBody jsonStr,
                                                      WebHeaders headers = WebHeaders(),
                                                      ServicesSettingsPtr overrideSettings = nullptr) final {
        return SendSimple(std::move(uri), method, std::move(jsonStr), std::move(headers), std::move(overrideSettings));
    }

    ServiceSessionPtr Session() const final;
    void SetSession(ServiceSessionPtr session) final;
    bool HasUserAuth() const final;
    bool HasInternalAuth() const final { return CheckNotDisposed() && IsInternalAuth; }
    void SetInternalAuth() final;
    std::optional<base::Task<>> WaitForReady() final;

    void SetAdditionnalHeaders(WebHeaders headers) final;
    void SetQtkAppLoadId(std::optional<std::int64_t> appLoadId) final;

    const base::Event<>& SessionIsSet() const final { return _sessionIsSet; }
    const base::Event<>& Ready() const final { return _ready; }

protected:
    // These get only calls that have a path.
    virtual base::Task<ServiceTextResult> DoRequest(ServiceCall call) = 0;
    virtual base::Task<ServiceTextResult> DoSimpleRequest(ServiceCall call) = 0;

    static base::Task<ServiceTextResult> Refuse(std::string message);
    void OnDispose() override;

    std::atomic<bool> IsInternalAuth = false;
    Guarded<WebHeaders> AdditionalHeaders;
    Guarded<std::optional<std::int64_t>> QtkAppLoadId;

private:
    void BroadcastReadiness();

    Guarded<ServiceSessionPtr> _session;
    Guarded<base::TaskCompletionSource<>> _waitForReadySource;
    base::Event<> _sessionIsSet;
    base::Event<> _ready;
};

}  // namespace Qorva
