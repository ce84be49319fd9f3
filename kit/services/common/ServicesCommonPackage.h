// The service client and its settings in one object, and the module that registers the three.
#pragma once

#include "kit/net/NetModules.h"
#include "kit/platform/DeviceInformation.h"
#include "kit/services/common/client/ServiceClientBase.h"

namespace Qorva {

class NetPackageBase;

/// A package that was given a null argument has failed a precondition, and answers null.
class ServicesCommonPackageBase : public Disposable {
public:
    virtual ServicesSettingsPtr Settings() const = 0;
    virtual std::shared_ptr<ServiceClientBase> Client() const = 0;
};

/// Over the client of a container, which disposes it.
class ServicesCommonContainerPackage final : public ServicesCommonPackageBase {
public:
    explicit ServicesCommonContainerPackage(std::shared_ptr<ServiceClientBase> client);

    ServicesSettingsPtr Settings() const override { return _settings; }
    std::shared_ptr<ServiceClientBase> Client() const override { return _client; }

private:
    const std::shared_ptr<ServiceClientBase> _client;
    const ServicesSettingsPtr _settings;
};

/// For use without a container. It makes its own client, and disposes it.
class ServicesCommonPackage final : public ServicesCommonPackageBase {
public:
    ServicesCommonPackage(const std::shared_ptr<NetPackageBase>& net, ServicesSettingsPtr settings);

    ServicesSettingsPtr Settings() const override { return CheckNotDisposed() ? _settings : nullptr; }
    std::shared_ptr<ServiceClientBase> Client() const override { return CheckNotDisposed() ? _client : nullptr; }

private:
    void OnDispose() override;

    ServicesSettingsPtr _settings;
    std::shared_ptr<ServiceClientBase> _client;
};

/// ServicesSettings, ServicesCommonPackageBase, and the one ServiceClientBase that all services share.
class QdkDependencyServicesCommon final
    : public Qdk::Dependency<QdkDependencyCoreNet, QdkDependencyCorePlatform, QdkDependencyCoreUtil> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Common.QdkDependencyServicesCommon";

    void Init(Qdk::Builder& builder) override;
};

}  // namespace Qorva
