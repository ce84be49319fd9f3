// The experiment client as a package, and the module that puts it into the container.
#pragma once

#include "kit/services/common/ServicesCommonPackage.h"
#include "kit/services/experiments/NUVServiceBase.h"

namespace Qorva::NUV {

class NUVPackageBase : public Disposable {
public:
    /// Null once disposed, and for a package that was given null.
    virtual std::shared_ptr<NUVServiceBase> Service() const = 0;
};

/// Over the container's service.
class NUVContainerPackage final : public NUVPackageBase {
public:
    explicit NUVContainerPackage(std::shared_ptr<NUVServiceBase> service);
    std::shared_ptr<NUVServiceBase> Service() const override { return _service; }

private:
    std::shared_ptr<NUVServiceBase> _service;
};

/// For use without a container: makes its own service over the package's client.
class NUVPackage final : public NUVPackageBase {
public:
    explicit NUVPackage(const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon);
    std::shared_ptr<NUVServiceBase> Service() const override;

private:
    std::shared_ptr<NUVServiceBase> _service;
};

/// NUVServiceBase over the shared service client and settings, and NUVPackageBase over it. With user acquisition it
/// also needs the module that lets acquisition read the assignments.
class QdkDependencyServicesNuv final : public Qdk::Dependency<QdkDependencyCorePlatform, QdkDependencyServicesCommon> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.NUV.QdkDependencyServicesNuv";

    void Init(Qdk::Builder& builder) override;
    std::vector<Qdk::DependencyUnion> DependencyUnions() const override;
};

}  // namespace Qorva::NUV
