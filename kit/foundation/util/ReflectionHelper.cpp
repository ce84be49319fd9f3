#include "kit/foundation/util/ReflectionHelper.h"

#include "base/process/Global.h"
#include "kit/foundation/container/CoreModules.h"
#include "kit/foundation/dispatch/EngineThreadDispatcher.h"

namespace Qorva::ReflectionHelper {
namespace {

struct FoundationTypes {
    FoundationTypes() {
        registry.Register<QdkDependencyCoreUtil, Qdk::Module>();
        registry.Register<QdkDependencyCoreUtilEngine, Qdk::Module>();
        registry.Register<EngineThreadDispatcher, ThreadDispatcherBase>();
    }

    base::TypeRegistry& registry = base::TypeRegistry::Shared();
};

}  // namespace

base::TypeRegistry& Types() {
    return base::Global<FoundationTypes>().registry;
}

}  // namespace Qorva::ReflectionHelper
