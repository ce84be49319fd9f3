#include "base/text/Numbers.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/errors/Exception.h"

namespace base {
namespace {

/// A number as 0.<digits> x 10^point. The digits have no leading or trailing zero, so zero has none.
struct Digits {
    bool negative = false;
    std::string digits;
    int point = 0;

    int Count() const { return static_cast<int>(digits.size()); }
    char At(int index) const { return index >= 0 && index < Count() ? digits[index] : '0'; }
    void TrimZeros() { digits.erase(digits.find_last_not_of('0') + 1); }

    void RoundToDecimals(int decimals) {
        const int kept = point + decimals;
        if (kept >= Count()) return;
        const bool up = At(kept) >= '5';
        digits.resize(std::max(kept, 0));
        if (up) {
            digits.erase(digits.find_last_not_of('9') + 1);
            if (digits.empty()) {
                digits = "0";
                ++point;
            }
            ++digits.back();
        }
        TrimZeros();
    }
};

/// From the scientific form of std::to_chars: with the given decimals, or else the shortest that reads back.
template <typename T, typename... TDecimals>
Digits DigitsOf(T value, TDecimals... decimals) {
    char buffer[32];
    const char* end =
        std::to_chars(buffer, std::end(buffer), std::abs(value), std::chars_format::scientific, decimals...).ptr;
    const std::string_view text(buffer, end);
    const std::size_t exponent = text.find('e');

    Digits number{.negative = value < 0, .point = *ParseInteger<int>(text.substr(exponent + 1)) + 1};
    for (const char c : text.substr(0, exponent))
        if (c != '.') number.digits += c;
    number.TrimZeros();
    return number;
}

std::string Positional(Digits number, int minWhole, int minDecimals, int maxDecimals) {
    number.RoundToDecimals(maxDecimals);
    if (number.digits.empty()) number = {};

    std::string text = number.negative ? "-" : "";
    for (int i = std::min(0, number.point - minWhole); i < number.point; ++i) text += number.At(i);
    const int decimals = std::max(minDecimals, number.Count() - number.point);
    if (decimals > 0) text += '.';
    for (int i = 0; i < decimals; ++i) text += number.At(number.point + i);
    return text;
}

std::string General(Digits number, int precision) {
    const int exponent = number.point - 1;
    const int allDecimals = std::max(0, number.Count() - number.point);
    if (number.digits.empty() || (exponent > -5 && exponent < precision))
        return Positional(std::move(number), 1, 0, allDecimals);

    number.point = 1;
    return Positional(number, 1, 0, number.Count()) + fmt::format("E{:+03}", exponent);
}

[[noreturn]] void ThrowUnknownPattern(std::string_view pattern) {
    throw FormatException(fmt::format("Unknown number pattern '{}'.", pattern));
}

/// The count in a pattern such as "F2".
int CountOf(std::string_view pattern, int whenMissing) {
    if (pattern.size() == 1) return whenMissing;
    const auto count = ParseInteger<std::uint8_t>(pattern.substr(1));
    if (!count) ThrowUnknownPattern(pattern);
    return *count;
}

std::string Patterned(Digits number, std::string_view pattern) {
    if (pattern.front() == 'F') {
        const int decimals = CountOf(pattern, 2);
        return Positional(std::move(number), 1, decimals, decimals);
    }
    if (pattern.find_first_not_of("#0.") != std::string_view::npos) ThrowUnknownPattern(pattern);

    const auto whole = pattern.substr(0, pattern.find('.'));
    const auto fraction = pattern.substr(std::min(whole.size() + 1, pattern.size()));
    const auto minWhole = whole.size() - std::min(whole.find('0'), whole.size());
    const auto minDecimals = fraction.rfind('0') + 1;
    return Positional(std::move(number), static_cast<int>(minWhole), static_cast<int>(minDecimals),
                      static_cast<int>(fraction.size()));
}

template <typename T>
constexpr int kPrecision = std::is_same_v<T, float> ? 7 : 15;

/// The general format of a double from 0.0001 to 10^15 that has at most 15 significant digits, as most numbers that
/// are written have; null for any other. Such digits are what rounding to 15 of them gives, too: no two numbers of 15
/// digits lie within one step of a normal double, so the one that reads back as the value is the nearest. Finding it
/// takes a multiplication and a division, where rounding the exact value takes a long division.
char* WriteShortFixed(char* out, double value) {
    static constexpr auto kPowers = [] {
        std::array<double, 23> powers{1};
        for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
        return powers;
    }();
    constexpr double kLimit = 1e15, kLog10Of2 = 0.30102999566398120;
    const double magnitude = std::abs(value);
    if (!(magnitude >= 1e-4 && magnitude < kLimit)) return nullptr;

    // The power of ten that puts 15 digits before the point; the estimate of the exponent may be one too small.
    int binaryExponent = 0;
    std::frexp(magnitude, &binaryExponent);
    int decimals = 14 - static_cast<int>(std::floor((binaryExponent - 1) * kLog10Of2));
    double scaled = magnitude * kPowers[decimals];
    if (scaled >= kLimit && decimals > 0) scaled = magnitude * kPowers[--decimals];
    const double digits = std::nearbyint(scaled);
    if (digits >= kLimit || digits / kPowers[decimals] != magnitude) return nullptr;

    char text[16];
    char* const end = std::to_chars(text, text + sizeof text, static_cast<std::int64_t>(digits)).ptr;
    const int count = static_cast<int>(end - text);
    if (value < 0) *out++ = '-';
    if (count <= decimals) {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, decimals - count, '0');
        out = std::copy(text, end, out);
    } else {
        out = std::copy(text, end - decimals, out);
        *out++ = '.';
        out = std::copy(end - decimals, end, out);
    }
    while (decimals-- > 0 && out[-1] == '0') --out;
    return out[-1] == '.' ? out - 1 : out;
}

template <typename T>
char* WriteFloating(char* out, T value) {
    const auto write = [out](std::string_view word) { return std::ranges::copy(word, out).out; };
    if (std::isnan(value)) return write("NaN");
    if (std::isinf(value)) return write(value > 0 ? "Infinity" : "-Infinity");
    if (value == 0) return write("0");
    if constexpr (std::is_same_v<T, double>)
        if (char* end = WriteShortFixed(out, value)) return end;

    char* end = std::to_chars(out, out + kMaxNumberLength, value, std::chars_format::general, kPrecision<T>).ptr;
    std::replace(out, end, 'e', 'E');
    return end;
}

template <typename T>
std::string FormatFloating(T value, std::string_view pattern) {
    if (pattern.empty() || !std::isfinite(value)) {
        char text[kMaxNumberLength];
        return {text, WriteFloating(text, value)};
    }
    int precision = kPrecision<T>;
    if (pattern == "R") {
        Digits shortest = DigitsOf(value);
        if (shortest.Count() > precision) precision = std::numeric_limits<T>::max_digits10;
        return General(std::move(shortest), precision);
    }
    return Patterned(DigitsOf(value, precision - 1), pattern);
}

std::string_view WithoutSign(std::string_view text) {
    return text.starts_with('+') || text.starts_with('-') ? text.substr(1) : text;
}

/// For an unsigned number text that is out of a double's range: whether it is too small rather than too large.
bool IsTiny(std::string_view text) {
    const auto mantissa = text.substr(0, text.find_first_of("eE"));
    const auto exponent = mantissa.size() < text.size() ? text.substr(mantissa.size() + 1) : "0";
    const auto power = ParseInteger<int>(exponent);
    if (!power) return exponent.starts_with('-');
    const auto point = static_cast<std::int64_t>(std::min(mantissa.find('.'), mantissa.size()));
    return point - static_cast<std::int64_t>(mantissa.find_first_not_of("0.")) + *power < 0;
}

}  // namespace

std::string FormatNumber(double value, std::string_view pattern) {
    return FormatFloating(value, pattern);
}

std::string FormatNumber(float value, std::string_view pattern) {
    return FormatFloating(value, pattern);
}

char* WriteNumber(char* out, double value) {
    return WriteFloating(out, value);
}

char* WriteNumber(char* out, float value) {
    return WriteFloating(out, value);
}

std::string detail::FormatInteger(bool negative, std::uint64_t magnitude, std::string_view pattern) {
    const std::string sign = negative ? "-" : "";
    if (pattern.empty() || pattern == "R") return sign + std::to_string(magnitude);
    switch (pattern.front()) {
        case 'D': return sign + fmt::format("{:0{}}", magnitude, CountOf(pattern, 1));
        case 'x': return sign + fmt::format("{:0{}x}", magnitude, CountOf(pattern, 1));
        case 'X': return sign + fmt::format("{:0{}X}", magnitude, CountOf(pattern, 1));
    }
    Digits number{.negative = negative, .digits = std::to_string(magnitude)};
    number.point = number.Count();
    number.TrimZeros();
    return Patterned(std::move(number), pattern);
}

bool IsIntegerText(std::string_view text) {
    const auto digits = WithoutSign(Trim(text));
    return !digits.empty() && std::ranges::all_of(digits, IsDigit);
}

std::optional<double> ParseDouble(std::string_view text) {
    text = Trim(text);
    if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    const double sign = text.starts_with('-') ? -1 : 1;
    if (text == "Infinity" || text == "-Infinity") return sign * std::numeric_limits<double>::infinity();

    text = WithoutSign(text);
    if (text.empty() || !(IsDigit(text.front()) || text.front() == '.')) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size()) return std::nullopt;
    if (error == std::errc()) return sign * value;
    return IsTiny(text) ? std::optional(0.0) : std::nullopt;
}

}  // namespace base
