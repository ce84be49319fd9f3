#include "kit/foundation/container/CoreModules.h"

#include "kit/foundation/dispatch/EngineThreadDispatcher.h"
#include "kit/foundation/dispatch/SingleThreadDispatcher.h"
#include "kit/foundation/lifecycle/ApplicationLifecycle.h"
#include "kit/foundation/preferences/EnginePreferences.h"
#include "kit/foundation/preferences/InMemoryPreferences.h"

namespace Qorva {

void QdkDependencyCoreUtil::Init(Qdk::Builder& builder) {
    builder.SetFactory<ThreadDispatcherBase>([](const Qdk::Initializer&) { return SingleThreadDispatcher::Create(); });
    builder.SetType<PreferencesBase, InMemoryPreferences>();
    builder.SetType<ApplicationLifecycle>();
    builder.SetAlias<IApplicationLifecycleProducer, ApplicationLifecycle>();
    builder.SetAlias<IApplicationLifecycleConsumer, ApplicationLifecycle>();
    builder.SetFactory<IHeartBeat>(
        [](const Qdk::Initializer& qdk) { return qdk.Get<ThreadDispatcherBase>()->GenerateHeartBeat(); });
}

void QdkDependencyCoreUtilEngine::Init(Qdk::Builder& builder) {
    builder.SetType<ThreadDispatcherBase, EngineThreadDispatcher>();
    builder.SetType<PreferencesBase, EnginePreferences>();
}

}  // namespace Qorva
