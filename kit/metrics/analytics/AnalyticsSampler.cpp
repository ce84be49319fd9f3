#include "kit/metrics/analytics/AnalyticsSampler.h"

namespace Qorva::Analytics {

bool AnalyticsSampler::CheckQuery(std::string_view name) const {
    return Preconditions::False(IsDisposed(), "AnalyticsSampler was already disposed when calling ShouldTrack{0}()",
                                name);
}

}  // namespace Qorva::Analytics
