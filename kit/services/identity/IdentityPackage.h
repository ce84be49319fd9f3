// The identity client as a package, and the module that puts it into the container.
#pragma once

#include "kit/services/common/ServicesCommonPackage.h"
#include "kit/services/identity/IdentityServiceBase.h"

namespace Qorva::Identity {

/// A package that was given null has failed a precondition, and answers null.
class IdentityPackageBase {
public:
    virtual ~IdentityPackageBase() = default;
    virtual std::shared_ptr<IdentityServiceBase> Service() const = 0;
};

/// Over the container's service.
class IdentityContainerPackage final : public IdentityPackageBase {
public:
    explicit IdentityContainerPackage(std::shared_ptr<IdentityServiceBase> service);
    std::shared_ptr<IdentityServiceBase> Service() const override { return _service; }

private:
    std::shared_ptr<IdentityServiceBase> _service;
};

/// For use without a container: makes its own service over the package's client.
class IdentityPackage final : public IdentityPackageBase {
public:
    explicit IdentityPackage(const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon);
    std::shared_ptr<IdentityServiceBase> Service() const override { return _service; }

private:
    std::shared_ptr<IdentityServiceBase> _service;
};

}  // namespace Qorva::Identity

namespace Qorva::Identity::Impl {

/// IdentityServiceBase over the shared service client, and IdentityPackageBase over that.
class QdkDependencyServicesIdentity final : public Qdk::Dependency<QdkDependencyServicesCommon> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Identity.Impl.QdkDependencyServicesIdentity";

    void Init(Qdk::Builder& builder) override;
};

}  // namespace Qorva::Identity::Impl
