#include "kit/foundation/lifecycle/ApplicationLifecycle.h"

#include "kit/foundation/util/EventsUtil.h"

namespace Qorva {

void ApplicationLifecycle::Start() {
    EventsUtil::SafeInvoke(_started, Log<ApplicationLifecycle>::Instance());
}

void ApplicationLifecycle::Update(float deltaTimeSeconds) {
    EventsUtil::SafeInvoke(_updated, Log<ApplicationLifecycle>::Instance(), deltaTimeSeconds);
}

void ApplicationLifecycle::Pause(bool paused) {
    EventsUtil::SafeInvoke(_paused, Log<ApplicationLifecycle>::Instance(), paused);
}

void ApplicationLifecycle::Stop() {
    EventsUtil::SafeInvoke(_stopped, Log<ApplicationLifecycle>::Instance());
}

}  // namespace Qorva
