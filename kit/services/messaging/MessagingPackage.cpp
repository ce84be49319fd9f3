#include "kit/services/messaging/MessagingPackage.h"

#include "kit/services/messaging/MessagingService.h"

namespace Qorva::Messaging {

MessagingContainerPackage::MessagingContainerPackage(std::shared_ptr<MessagingServiceBase> service) {
    if (Preconditions::NotNull(service, "service")) _service = std::move(service);
}

MessagingPackage::MessagingPackage(const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon) {
    if (Preconditions::NotNull(servicesCommon, "servicesCommon"))
        _service = std::make_shared<MessagingService>(servicesCommon->Client());
}

std::shared_ptr<MessagingServiceBase> MessagingPackage::Service() const {
    return Preconditions::False(IsDisposed(), "Messaging Package is disposed") ? _service : nullptr;
}

void QdkDependencyServicesMessaging::Init(Qdk::Builder& builder) {
    builder.SetType<MessagingPackageBase, MessagingContainerPackage, MessagingServiceBase>();
    builder.SetType<MessagingServiceBase, MessagingService, ServiceClientBase>();
}

}  // namespace Qorva::Messaging
