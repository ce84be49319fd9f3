// TimeSpan: a signed duration in ticks of 100 ns. Coarser standard durations convert to it: `TimeSpan span = 250ms;`
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace base {

using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

/// As good as for ever, and safe to add to any clock's reading.
inline constexpr TimeSpan kLongestWait = std::chrono::years(100);

// To the nearest tick. What does not fit saturates; not-a-number gives zero.
TimeSpan FromSeconds(double seconds);
TimeSpan FromMilliseconds(double milliseconds);

constexpr double TotalSeconds(TimeSpan span) {
    return std::chrono::duration<double>(span).count();
}

constexpr double TotalMilliseconds(TimeSpan span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

/// "[-][d.]hh:mm:ss[.fffffff]"
std::string FormatTimeSpan(TimeSpan span);

}  // namespace base
