/*
 * Hands out the identity service in two ways, taken from the container or built over a common
 * package's client, and registers the container's way.
 */
#include "kit/services/identity/IdentityPackage.h"

#include "kit/services/identity/IdentityService.h"

namespace Qorva::Identity {

IdentityContainerPackage::IdentityContainerPackage(std::shared_ptr<IdentityServiceBase> service) {
    if (Preconditions::NotNull(service, "service")) _service = std::move(service);
}

IdentityPackage::IdentityPackage(const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon) {
    if (Preconditions::NotNull(servicesCommon, "servicesCommon"))
        _service = std::make_shared<IdentityService>(servicesCommon->Client());
}

}  // namespace Qorva::Identity

namespace Qorva::Identity::Impl {

void QdkDependencyServicesIdentity::Init(Qdk::Builder& builder) {
    // The last type names what the implementation is built from: the package takes the service,
    // and the service takes the client.
    builder.SetType<IdentityPackageBase, IdentityContainerPackage, IdentityServiceBase>();
    builder.SetType<IdentityServiceBase, IdentityService, ServiceClientBase>();
}

}  // namespace Qorva::Identity::Impl
