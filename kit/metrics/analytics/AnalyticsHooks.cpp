#include "kit/metrics/analytics/AnalyticsHooks.h"

#include "kit/logger/Log.h"

namespace Qorva::Analytics {

bool AnalyticsHooks::CheckRaise(RaiseOperation operation) const {
    return Preconditions::False(IsDisposed(), "AnalyticsHooks was already disposed when calling {0}{1}()",
                                operation.prefix, operation.name);
}

void AnalyticsHooks::LogFailure(std::string_view eventName) {
    Log<AnalyticsHooks>::Error(std::current_exception(), "{0}() failed", eventName);
}

}  // namespace Qorva::Analytics
