#include "kit/services/experiments/NUVPackage.h"

#include "kit/services/experiments/NUVService.h"

namespace Qorva::NUV {

NUVContainerPackage::NUVContainerPackage(std::shared_ptr<NUVServiceBase> service) {
    if (Preconditions::NotNull(service, "service")) _service = std::move(service);
}

NUVPackage::NUVPackage(const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon) {
    if (Preconditions::NotNull(servicesCommon, "servicesCommon"))
        _service = std::make_shared<NUVService>(servicesCommon->Client(), servicesCommon->Settings());
}

std::shared_ptr<NUVServiceBase> NUVPackage::Service() const {
    return CheckNotDisposed() ? _service : nullptr;
}

void QdkDependencyServicesNuv::Init(Qdk::Builder& builder) {
    builder.SetType<NUVPackageBase, NUVContainerPackage, NUVServiceBase>();
    builder.SetType<NUVServiceBase, NUVService, ServiceClientBase, ServicesSettings>();
}

std::vector<Qdk::DependencyUnion> QdkDependencyServicesNuv::DependencyUnions() const {
    return {{"Qorva.Sarvel.Metrics.UserAcquisition.Engine.Source.QdkDependencyMetricsUserAcquisitionEngine",
             "Qorva.Sarvel.Metrics.UserAcquisition.NUV.Engine.Source.QdkDependencyMetricsUserAcquisitionNuvEngine"}};
}

}  // namespace Qorva::NUV
