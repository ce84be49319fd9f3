#include "kit/foundation/util/ReflectionHelper.h"

#include "base/process/Global.h"
#include "kit/foundation/container/CoreModules.h"
#include "kit/foundation/diagnostics/StorageProfiler.h"
#include "kit/foundation/dispatch/EngineThreadDispatcher.h"

namespace Qorva::ReflectionHelper {
namespace {

struct FoundationTypes {
    FoundationTypes() {
        registry.Register<QdkDependencyCoreUtil, Qdk::Module>();
        registry.Register<QdkDependencyCoreUtilEngine, Qdk::Module>();
        registry.Register<EngineThreadDispatcher, ThreadDispatcherBase>();
        registry.RegisterFunction(StorageProfiler::kTypeName, "IsEnabled", std::function(StorageProfiler::IsEnabled));
        registry.RegisterFunction<void(const std::string&, std::uint64_t)>(
            StorageProfiler::kTypeName, "RegisterStorageInputTransfer",
            [](const std::string& file, std::uint64_t bytes) {
                StorageProfiler::RegisterStorageInputTransfer(file, bytes);
            });
        registry.RegisterFunction<void(const std::string&, std::uint64_t)>(
            StorageProfiler::kTypeName, "RegisterStorageOutputTransfer",
            [](const std::string& file, std::uint64_t bytes) {
                StorageProfiler::RegisterStorageOutputTransfer(file, bytes);
            });
    }

    base::TypeRegistry& registry = base::TypeRegistry::Shared();
};

}  // namespace

base::TypeRegistry& Types() {
    return base::Global<FoundationTypes>().registry;
}

}  // namespace Qorva::ReflectionHelper
