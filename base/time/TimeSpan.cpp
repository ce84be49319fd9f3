#include "base/time/TimeSpan.h"

#include <fmt/core.h>

#include <cmath>

#include "base/values/Saturate.h"

namespace base {

TimeSpan FromSeconds(double seconds) {
    return TimeSpan(SaturatingCast<std::int64_t>(std::round(seconds * 1e7)));
}

TimeSpan FromMilliseconds(double milliseconds) {
    return TimeSpan(SaturatingCast<std::int64_t>(std::round(milliseconds * 1e4)));
}

std::string FormatTimeSpan(TimeSpan span) {
    const bool negative = span < TimeSpan::zero();
    const auto bits = static_cast<std::uint64_t>(span.count());
    const std::uint64_t ticks = negative ? -bits : bits;
    const std::uint64_t seconds = ticks / TimeSpan::period::den;

    std::string text = negative ? "-" : "";
    if (const auto days = seconds / 86'400) text += fmt::format("{}.", days);
    text += fmt::format("{:02}:{:02}:{:02}", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
    if (const auto fraction = ticks % TimeSpan::period::den) text += fmt::format(".{:07}", fraction);
    return text;
}

}  // namespace base
