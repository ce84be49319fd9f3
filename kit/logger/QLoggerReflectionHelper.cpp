/*
 * Adds the engine console appender to the shared type registry, as an IAppender, before Types()
 * hands that registry out.
 */
#include "kit/logger/QLoggerReflectionHelper.h"

#include "base/process/Global.h"
#include "kit/logger/appenders/EngineConsoleAppender.h"

namespace Qorva::QLoggerReflectionHelper {
namespace {

struct LoggerTypes {
    // The member's initializer binds `registry` before this body runs.
    LoggerTypes() { registry.Register<EngineConsoleAppender, IAppender>(); }

    base::TypeRegistry& registry = base::TypeRegistry::Shared();
};

}  // namespace

base::TypeRegistry& Types() {
    return base::Global<LoggerTypes>().registry;
}

}  // namespace Qorva::QLoggerReflectionHelper
