// The messaging client as a package, and the module that puts it into the container.
#pragma once

#include "kit/services/common/ServicesCommonPackage.h"
#include "kit/services/messaging/MessagingServiceBase.h"

namespace Qorva::Messaging {

class MessagingPackageBase : public Disposable {
public:
    /// Null once disposed, and for a package that was given null.
    virtual std::shared_ptr<MessagingServiceBase> Service() const = 0;
};

/// Over the container's service.
class MessagingContainerPackage final : public MessagingPackageBase {
public:
    explicit MessagingContainerPackage(std::shared_ptr<MessagingServiceBase> service);
    std::shared_ptr<MessagingServiceBase> Service() const override { return _service; }

private:
    std::shared_ptr<MessagingServiceBase> _service;
};

/// For use without a container: makes its own service over the package's client.
class MessagingPackage final : public MessagingPackageBase {
public:
    explicit MessagingPackage(const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon);
    std::shared_ptr<MessagingServiceBase> Service() const override;

private:
    std::shared_ptr<MessagingServiceBase> _service;
};

/// MessagingServiceBase over the shared service client, and MessagingPackageBase over that.
class QdkDependencyServicesMessaging final
    : public Qdk::Dependency<QdkDependencyCorePlatform, QdkDependencyServicesCommon> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Messaging.QdkDependencyServicesMessaging";

    void Init(Qdk::Builder& builder) override;
};

}  // namespace Qorva::Messaging
