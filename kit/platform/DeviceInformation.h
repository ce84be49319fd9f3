// DeviceInformation: the device facade as a service of the container, and the module that registers it.
#pragma once

#include "kit/foundation/container/Qdk.h"
#include "kit/platform/DeviceInfo.h"

namespace Qorva {

class DeviceInformation final : public DeviceFacade<DeviceInformation> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Platform.DeviceInformation";

    /// That of the container. Without one, that of a default container, which is built on the first such call.
    static std::shared_ptr<DeviceInformation> Get(const Qdk* qdk = nullptr);
};

class QdkDependencyCorePlatform final : public Qdk::Dependency<> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Platform.QdkDependencyCorePlatform";

    void Init(Qdk::Builder& builder) override;
};

}  // namespace Qorva
