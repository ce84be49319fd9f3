// ServiceClientDecorator: passes everything on to another service client, perhaps with settings of its own.
#pragma once

#include "kit/services/common/client/ServiceClientBase.h"

namespace Qorva {

/// Disposes the client that it decorates. SessionExpired and AccountDeleted are raised only there.
class ServiceClientDecorator : public ServiceClientBase {
public:
    /// The settings may be null. A null client fails a precondition, and every call is then refused.
    explicit ServiceClientDecorator(std::shared_ptr<ServiceClientBase> decoratedInstance,
                                    ServicesSettingsPtr settings = {});

    base::Task<ServiceTextResult> Send(ServiceCall call) override;
    using ServiceClientBase::SimpleRequestString;
    base::Task<ServiceTextResult> SimpleRequestString(ServicePath uri, WebMethod method, WebBody jsonStr,
                                                      WebHeaders headers = WebHeaders(),
                                                      ServicesSettingsPtr overrideSettings = nullptr) override {
        return SendSimple(std::move(uri), method, std::move(jsonStr), std::move(headers), std::move(overrideSettings));
    }
    ServicesSettingsPtr Settings() const override { return _settings ? _settings : _decorated->Settings(); }

    ServiceSessionPtr Session() const override { return _decorated->Session(); }
    void SetSession(ServiceSessionPtr session) override { _decorated->SetSession(std::move(session)); }
    bool HasUserAuth() const override { return _decorated->HasUserAuth(); }
    bool HasInternalAuth() const override { return _decorated->HasInternalAuth(); }
    void SetInternalAuth() override { _decorated->SetInternalAuth(); }
    std::optional<base::Task<>> WaitForReady() override { return _decorated->WaitForReady(); }
    void SetAdditionnalHeaders(WebHeaders headers) override { _decorated->SetAdditionnalHeaders(std::move(headers)); }
    void SetQtkAppLoadId(std::optional<std::int64_t> appLoadId) override { _decorated->SetQtkAppLoadId(appLoadId); }
    const base::Event<>& SessionIsSet() const override { return _decorated->SessionIsSet(); }
    const base::Event<>& Ready() const override { return _decorated->Ready(); }

protected:
    void OnDispose() override { _decorated->Dispose(); }

private:
    std::shared_ptr<ServiceClientBase> _decorated;
    ServicesSettingsPtr _settings;
};

}  // namespace Qorva
