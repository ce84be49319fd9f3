/*
 * Takes the time from the current clock and drops the fraction, so 12.9 seconds give 12; larger
 * counts saturate.
 */
#include "framework/utils/TimeUtils.h"

#include "base/time/Clock.h"
#include "base/values/Saturate.h"

namespace VeskEngineCore::TimeUtils {

int GetSecondsSinceEpoch() {
    const base::TimeSpan elapsed = base::Clock::Current().UtcNow() - base::DateTime::UnixEpoch();
    return base::SaturatingCast<int>(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count());
}

}  // namespace VeskEngineCore::TimeUtils
