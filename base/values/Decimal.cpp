/*
 * Represents a number as a signed 128-bit coefficient and a count of decimals: 1.50 is 150 with 2.
 * Parse builds that pair digit by digit and ToString puts the point back; conversions from and to
 * double go through this text.
 */
#include "base/values/Decimal.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "base/text/Numbers.h"

namespace base {
namespace {

__extension__ using Int128 = __int128;

constexpr int kMaxDecimals = 28;
constexpr Int128 kLimit = Int128(1) << 96;

constexpr Int128 PowerOfTen(int exponent) {
    Int128 power = 1;
    while (exponent-- > 0) power *= 10;
    return power;
}

}  // namespace

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    const auto whole = text.substr(0, text.find('.'));
    // Without a point, the whole part is the entire text, and the minimum keeps the start in
    // range: "12" leaves an empty fraction.
    const auto fraction = text.substr(std::min(whole.size() + 1, text.size()));
    if (whole.empty() && fraction.empty()) return std::nullopt;
    if (!std::ranges::all_of(whole, IsDigit) || !std::ranges::all_of(fraction, IsDigit)) return std::nullopt;

    Decimal number;
    for (const char digit : whole) {
        number._coefficient = number._coefficient * 10 + (digit - '0');
        if (number._coefficient >= kLimit) return std::nullopt;
    }
    for (const char digit : fraction) {
        const Wide longer = number._coefficient * 10 + (digit - '0');
        if (longer >= kLimit || number._decimals == kMaxDecimals) {
            // The first digit that does not fit decides the rounding and the rest are ignored. The
            // sign is applied later, so halves go away from zero here, unlike in Round.
            if (digit >= '5' && number._coefficient + 1 < kLimit) ++number._coefficient;
            break;
        }
        number._coefficient = longer;
        ++number._decimals;
    }
    if (negative) number._coefficient = -number._coefficient;
    return number;
}

std::optional<Decimal> Decimal::FromDouble(double value) {
    return Parse(FormatNumber(value, "0." + std::string(kMaxDecimals, '#')));
}

double Decimal::ToDouble() const {
    return *ParseDouble(ToString());
}

std::string Decimal::ToString() const {
    // Padding to one digit more than the decimals leaves a digit before the point: 5 with 2
    // decimals becomes "005", then "0.05".
    std::string text = fmt::format("{:0{}}", _coefficient < 0 ? -_coefficient : _coefficient, _decimals + 1);
    if (_decimals > 0) text.insert(text.size() - _decimals, ".");
    return _coefficient < 0 ? "-" + text : text;
}

Decimal Decimal::Round(int decimals) const {
    Decimal rounded;
    rounded._decimals = std::clamp(decimals, 0, _decimals);
    const Wide unit = PowerOfTen(_decimals - rounded._decimals);
    const int sign = _coefficient < 0 ? -1 : 1;
    // The remainder has the coefficient's sign, so multiplying by the sign makes it comparable
    // with the unit. For -2.5 to no decimals, twice the rest is 10, equal to the unit, and the
    // even -2 stays; -3.5 becomes -4.
    const Wide twiceTheRest = _coefficient % unit * 2 * sign;
    rounded._coefficient = _coefficient / unit;
    if (twiceTheRest > unit || (twiceTheRest == unit && rounded._coefficient % 2 != 0)) rounded._coefficient += sign;
    return rounded;
}

std::optional<std::int64_t> Decimal::ToInt64() const {
    const Wide whole = _coefficient / PowerOfTen(_decimals);
    const auto narrowed = static_cast<std::int64_t>(whole);
    return narrowed == whole ? std::optional(narrowed) : std::nullopt;
}

std::strong_ordering Decimal::operator<=>(const Decimal& other) const {
    // Scaling whole coefficients to 28 decimals could overflow 128 bits, so only the fractions are
    // scaled, each staying below 10^28. Both 1.5 and 1.50 give 1 and 5 * 10^27.
    const auto wholeAndFraction = [](const Decimal& number) {
        const Wide unit = PowerOfTen(number._decimals);
        return std::pair(number._coefficient / unit,
                         number._coefficient % unit * PowerOfTen(kMaxDecimals - number._decimals));
    };
    return wholeAndFraction(*this) <=> wholeAndFraction(other);
}

}  // namespace base
