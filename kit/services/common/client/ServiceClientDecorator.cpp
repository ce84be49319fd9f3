#include "kit/services/common/client/ServiceClientDecorator.h"

#include "kit/services/common/client/ServiceClient.h"

namespace Qorva {

ServiceClientDecorator::ServiceClientDecorator(std::shared_ptr<ServiceClientBase> decoratedInstance,
                                               ServicesSettingsPtr settings) {
    if (Preconditions::NotNull(decoratedInstance, "decoratedInstance")) {
        _decorated = std::move(decoratedInstance);
        _settings = std::move(settings);
    } else {
        _decorated = std::make_shared<ServiceClient>(nullptr, nullptr);
    }
}

base::Task<ServiceTextResult> ServiceClientDecorator::Send(ServiceCall call) {
    if (!call.overrideSettings) call.overrideSettings = _settings;
    return _decorated->Send(std::move(call));
}

}  // namespace Qorva
