// DateTime: a moment in ticks of 100 ns, from 0001-01-01 to the end of 9999.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "base/time/TimeSpan.h"

namespace base {

enum class DateTimeKind { Unspecified, Utc, Local };

/// A reading of calendar and clock.
struct CivilTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    TimeSpan fraction{};

    bool operator==(const CivilTime&) const = default;
};

/// Whatever would leave the range, or names no real date, throws ArgumentOutOfRangeException. Comparing and
/// subtracting look at the ticks alone, not at the kind.
class DateTime {
public:
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    /// The smallest date.
    DateTime() = default;
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Utc);
    explicit DateTime(const CivilTime& civil, DateTimeKind kind = DateTimeKind::Utc);

    static DateTime Max() { return DateTime(kMaxTicks, DateTimeKind::Unspecified); }
    static DateTime UnixEpoch() { return DateTime(621'355'968'000'000'000); }

    /// Reads "yyyy-MM-dd" or "MM/dd/yyyy", then optionally a blank or "T" and "HH:mm[:ss[.fffffff]]", then optionally
    /// "Z" or an offset. With one of the last two the result is in UTC; without, its kind is unspecified.
    static std::optional<DateTime> Parse(std::string_view text);

    std::int64_t Ticks() const { return _ticks; }
    DateTimeKind Kind() const { return _kind; }
    CivilTime Civil() const;
    /// Midnight of the same day.
    DateTime Date() const;

    /// How far this reading is ahead of UTC: zero for the kind Utc, else by the clock's time zone.
    TimeSpan UtcOffset() const;
    /// An unspecified kind counts as local. Stops at the ends of the range.
    DateTime ToUniversalTime() const;
    /// An unspecified kind counts as UTC. Stops at the ends of the range.
    DateTime ToLocalTime() const;

    /// The pattern knows yyyy, MM, dd, HH, mm, ss, f to fffffff and zzz, and copies the rest. "o" is the ISO 8601
    /// round-trip form. No pattern means "MM/dd/yyyy HH:mm:ss".
    std::string ToString(std::string_view pattern = {}) const;

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }
    bool operator==(DateTime other) const { return _ticks == other._ticks; }
    std::strong_ordering operator<=>(DateTime other) const { return _ticks <=> other._ticks; }

private:
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace base
