/*
 * Reports a repeated id: logs a warning, then throws with the same message, so it never returns.
 */
#include "framework/data/Identifiable.h"

#include "framework/logging/DebugLog.h"

namespace VeskEngineCore {

void detail::ThrowDuplicateId(int id) {
    const std::string message = "Duplicate Item with id: " + std::to_string(id);
    DebugLog::LogWarning(message);
    throw base::ArgumentException(message);
}

}  // namespace VeskEngineCore
