#include "base/time/DateTime.h"

#include <fmt/core.h>

#include <algorithm>

#include "base/errors/Exception.h"
#include "base/text/Strings.h"
#include "base/time/Clock.h"
#include "base/values/Saturate.h"

namespace base {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days kFirstDay = chrono::year(1) / 1 / 1;
constexpr std::size_t kFractionDigits = 7;

std::optional<std::int64_t> TicksOf(const CivilTime& civil) {
    const auto within = [](auto value, auto low, auto high) { return low <= value && value <= high; };
    if (!within(civil.year, 1, 9999) || !within(civil.month, 1, 12) || !within(civil.day, 1, 31) ||
        !within(civil.hour, 0, 23) || !within(civil.minute, 0, 59) || !within(civil.second, 0, 59) ||
        !within(civil.fraction.count(), 0, TimeSpan::period::den - 1))
        return std::nullopt;

    const auto date = chrono::year(civil.year) / civil.month / civil.day;
    if (!date.ok()) return std::nullopt;
    const TimeSpan time =
        chrono::hours(civil.hour) + chrono::minutes(civil.minute) + chrono::seconds(civil.second) + civil.fraction;
    return (chrono::sys_days(date) - kFirstDay + time).count();
}

DateTime Clamped(std::int64_t ticks, DateTimeKind kind) {
    return DateTime(std::clamp<std::int64_t>(ticks, 0, DateTime::kMaxTicks), kind);
}

std::string FormatOffset(TimeSpan offset) {
    const auto minutes = chrono::abs(chrono::duration_cast<chrono::minutes>(offset)).count();
    return fmt::format("{}{:02}:{:02}", offset < TimeSpan::zero() ? '-' : '+', minutes / 60, minutes % 60);
}

/// Each step consumes what it matches, and tells whether it did.
struct DateScanner {
    bool Skip(char expected) {
        if (!rest.starts_with(expected)) return false;
        rest.remove_prefix(1);
        return true;
    }

    bool Number(int& value, int minDigits, int maxDigits) {
        int digits = 0;
        for (value = 0; digits < maxDigits && AtDigit(); ++digits) value = value * 10 + TakeDigit();
        return digits >= minDigits;
    }

    bool Date(CivilTime& civil) {
        if (rest.find('/') < 3)
            return Number(civil.month, 1, 2) && Skip('/') && Number(civil.day, 1, 2) && Skip('/') &&
                   Number(civil.year, 4, 4);
        return Number(civil.year, 4, 4) && Skip('-') && Number(civil.month, 1, 2) && Skip('-') &&
               Number(civil.day, 1, 2);
    }

    bool Time(CivilTime& civil) {
        if (!Number(civil.hour, 1, 2) || !Skip(':') || !Number(civil.minute, 2, 2)) return false;
        if (!Skip(':')) return true;
        if (!Number(civil.second, 2, 2)) return false;
        if (!Skip('.')) return true;
        if (!AtDigit()) return false;
        for (TimeSpan place = chrono::milliseconds(100); AtDigit(); place /= 10) civil.fraction += place * TakeDigit();
        return true;
    }

    bool Offset(TimeSpan& offset) {
        if (Skip('Z')) return true;
        const bool behind = Skip('-');
        int hours = 0;
        int minutes = 0;
        if (!(behind || Skip('+')) || !Number(hours, 2, 2)) return false;
        if ((Skip(':') || AtDigit()) && !Number(minutes, 2, 2)) return false;
        offset = chrono::minutes(hours * 60 + minutes) * (behind ? -1 : 1);
        return hours <= 14 && minutes <= 59;
    }

    bool AtDigit() const { return !rest.empty() && IsDigit(rest.front()); }

    int TakeDigit() {
        const int digit = rest.front() - '0';
        rest.remove_prefix(1);
        return digit;
    }

    std::string_view rest;
};

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
    if (ticks < 0 || ticks > kMaxTicks) throw ArgumentOutOfRangeException("Not a date of the years 1 to 9999.");
}

DateTime::DateTime(const CivilTime& civil, DateTimeKind kind) : DateTime(TicksOf(civil).value_or(-1), kind) {}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    DateScanner scanner{Trim(text)};
    CivilTime civil;
    if (!scanner.Date(civil)) return std::nullopt;
    if ((scanner.Skip('T') || scanner.Skip(' ')) && !scanner.Time(civil)) return std::nullopt;

    const auto ticks = TicksOf(civil);
    if (!ticks) return std::nullopt;
    if (scanner.rest.empty()) return DateTime(*ticks, DateTimeKind::Unspecified);

    TimeSpan offset{};
    if (!scanner.Offset(offset) || !scanner.rest.empty()) return std::nullopt;
    return Clamped(*ticks - offset.count(), DateTimeKind::Utc);
}

CivilTime DateTime::Civil() const {
    const auto days = chrono::floor<chrono::days>(TimeSpan(_ticks));
    const chrono::year_month_day date(kFirstDay + days);
    const chrono::hh_mm_ss time(TimeSpan(_ticks) - days);
    return {.year = static_cast<int>(date.year()),
            .month = static_cast<int>(static_cast<unsigned>(date.month())),
            .day = static_cast<int>(static_cast<unsigned>(date.day())),
            .hour = static_cast<int>(time.hours().count()),
            .minute = static_cast<int>(time.minutes().count()),
            .second = static_cast<int>(time.seconds().count()),
            .fraction = time.subseconds()};
}

DateTime DateTime::Date() const {
    return *this - TimeSpan(_ticks) % chrono::days(1);
}

TimeSpan DateTime::UtcOffset() const {
    if (_kind == DateTimeKind::Utc) return TimeSpan::zero();
    // The zone is asked by UTC, which is not known yet: the first answer is a guess that the second corrects.
    const Clock& clock = Clock::Current();
    const TimeSpan guess = clock.UtcOffsetAt(DateTime(_ticks));
    return clock.UtcOffsetAt(Clamped(_ticks - guess.count(), DateTimeKind::Utc));
}

DateTime DateTime::ToUniversalTime() const {
    return Clamped(_ticks - UtcOffset().count(), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    return Clamped(_ticks + Clock::Current().UtcOffsetAt(DateTime(_ticks)).count(), DateTimeKind::Local);
}

std::string DateTime::ToString(std::string_view pattern) const {
    if (pattern.empty()) return ToString("MM/dd/yyyy HH:mm:ss");
    if (pattern == "o") {
        const auto* zone = _kind == DateTimeKind::Utc ? "Z" : _kind == DateTimeKind::Local ? "zzz" : "";
        return ToString(std::string("yyyy-MM-ddTHH:mm:ss.fffffff") + zone);
    }

    const CivilTime civil = Civil();
    std::string text;
    while (!pattern.empty()) {
        const std::size_t run = std::min(pattern.find_first_not_of(pattern.front()), pattern.size());
        const auto padded = [run](int value) { return fmt::format("{:0{}}", value, run); };
        switch (pattern.front()) {
            case 'y': text += padded(civil.year); break;
            case 'M': text += padded(civil.month); break;
            case 'd': text += padded(civil.day); break;
            case 'H': text += padded(civil.hour); break;
            case 'm': text += padded(civil.minute); break;
            case 's': text += padded(civil.second); break;
            case 'f': text += fmt::format("{:0{}}", civil.fraction.count(), kFractionDigits).substr(0, run); break;
            case 'z': text += FormatOffset(UtcOffset()); break;
            default: text += pattern.substr(0, run);
        }
        pattern.remove_prefix(run);
    }
    return text;
}

DateTime DateTime::operator+(TimeSpan span) const {
    return DateTime(SaturatingAdd(_ticks, span.count()), _kind);
}

DateTime DateTime::operator-(TimeSpan span) const {
    return *this + -std::max(span, -TimeSpan::max());
}

}  // namespace base
