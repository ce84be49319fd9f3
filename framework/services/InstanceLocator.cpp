/*
 * Holds the two failure reports of the lookup templates: a lookup that finds nothing is logged at
 * once, and using its result throws.
 */
#include "framework/services/InstanceLocator.h"

#include "base/errors/Exception.h"
#include "framework/logging/DebugLog.h"

namespace VeskEngineCore {

void detail::ThrowMissingInstance(std::string_view typeName) {
    throw base::NullReferenceException("There is no " + std::string(typeName) + ".");
}

void InstanceLocator::LogMissing(std::string_view typeName) {
    DebugLog::LogError("No instance registered for type " + std::string(typeName));
}

}  // namespace VeskEngineCore
