// The kit's clock, and Unix timestamps. Usable from any thread.
#pragma once

#include <cstdint>
#include <optional>

#include "base/time/DateTime.h"

namespace Qorva::TimeUtil {

inline base::DateTime Epoch() {
    return base::DateTime::UnixEpoch();
}

/// The override, if one is set; else the clock's time in UTC.
base::DateTime CurrentDateTime();
/// Seconds since this was first asked.
float CurrentTime();
std::int64_t CurrentTimestamp();
double CurrentTimestampDouble();

std::optional<base::DateTime> OverrideDateTimeUtc();
void SetOverrideDateTimeUtc(std::optional<base::DateTime> now);

// A date that is not in UTC is taken as local time.

/// Whole seconds, cut off towards zero.
std::int64_t DateTimeToTimestamp(base::DateTime date);
double DateTimeToTimestampDouble(base::DateTime date);
double DateTimeToMillisecondsTimestamp(base::DateTime date);

// In UTC, to the nearest millisecond. What lies outside the range of dates gives its nearer end.

base::DateTime TimestampToDateTime(double seconds);
base::DateTime MillisecondsTimestampToDateTime(double milliseconds);

}  // namespace Qorva::TimeUtil
