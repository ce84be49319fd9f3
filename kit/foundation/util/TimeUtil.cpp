#include "kit/foundation/util/TimeUtil.h"

#include <cmath>

#include "base/process/Global.h"
#include "base/time/Clock.h"
#include "base/values/Saturate.h"
#include "kit/foundation/checks/Preconditions.h"
#include "kit/foundation/util/Guarded.h"

namespace Qorva::TimeUtil {
namespace {

using base::DateTime;

struct TimeState {
    Guarded<std::optional<DateTime>> overrideNow;
    Guarded<std::optional<DateTime>> startTime;
};

base::TimeSpan SinceEpoch(DateTime date) {
    return date.ToUniversalTime() - Epoch();
}

}  // namespace

DateTime CurrentDateTime() {
    const auto pinned = OverrideDateTimeUtc();
    return pinned ? *pinned : base::Clock::Current().UtcNow();
}

float CurrentTime() {
    const DateTime now = CurrentDateTime();
    const DateTime start = base::Global<TimeState>().startTime.With([now](std::optional<DateTime>& first) {
        if (!first) first = now;
        return *first;
    });
    return static_cast<float>(base::TotalSeconds(now - start));
}

std::int64_t CurrentTimestamp() {
    return DateTimeToTimestamp(CurrentDateTime());
}

double CurrentTimestampDouble() {
    return DateTimeToTimestampDouble(CurrentDateTime());
}

std::optional<DateTime> OverrideDateTimeUtc() {
    return base::Global<TimeState>().overrideNow.Get();
}

void SetOverrideDateTimeUtc(std::optional<DateTime> now) {
    base::Global<TimeState>().overrideNow.Set(now);
}

std::int64_t DateTimeToTimestamp(DateTime date) {
    return std::chrono::duration_cast<std::chrono::seconds>(SinceEpoch(date)).count();
}

double DateTimeToTimestampDouble(DateTime date) {
    return base::TotalSeconds(SinceEpoch(date));
}

double DateTimeToMillisecondsTimestamp(DateTime date) {
    return base::TotalMilliseconds(SinceEpoch(date));
}

DateTime TimestampToDateTime(double seconds) {
    return MillisecondsTimestampToDateTime(seconds * 1000);
}

DateTime MillisecondsTimestampToDateTime(double milliseconds) {
    constexpr double kLongestSpan = 922'337'203'685'477;
    const DateTime smallest(0);
    const DateTime largest(DateTime::kMaxTicks);
    if (!Preconditions::False(milliseconds <= -kLongestSpan, "timestamp min ms")) return smallest;
    if (!Preconditions::False(milliseconds >= kLongestSpan, "timestamp max ms")) return largest;

    const base::TimeSpan span = std::chrono::milliseconds(base::SaturatingCast<std::int64_t>(std::round(milliseconds)));
    if (!Preconditions::False(span >= largest - Epoch(), "timestamp max ticks")) return largest;
    return span <= smallest - Epoch() ? smallest : Epoch() + span;
}

}  // namespace Qorva::TimeUtil
