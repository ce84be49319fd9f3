#include "kit/platform/DeviceInformation.h"

#include "base/process/Global.h"
#include "kit/foundation/util/Guarded.h"

namespace Qorva {

std::shared_ptr<DeviceInformation> DeviceInformation::Get(const Qdk* qdk) {
    if (qdk) return qdk->Get<DeviceInformation>();

    struct DefaultContainer : Guarded<std::shared_ptr<const Qdk>> {};
    auto& kept = base::Global<DefaultContainer>();
    if (!kept.Get()) {
        // Built outside the lock, since building asks the source and logs.
        Qdk::Builder builder(QdkSettings{});
        builder.Register<QdkDependencyCorePlatform>();
        const auto built = std::make_shared<const Qdk>(builder.Build());
        kept.With([&](auto& container) {
            if (!container) container = built;
        });
    }
    return kept.Get()->Get<DeviceInformation>();
}

void QdkDependencyCorePlatform::Init(Qdk::Builder& builder) {
    DeviceInformation::InitCachedValues();
    builder.Set<DeviceInformation>(std::make_shared<DeviceInformation>());
}

}  // namespace Qorva
