// Numbers to and from text, the same on every device: "." for the point, "-" for the sign, no group separators.
#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/text/Strings.h"

namespace base {

/// The integer types that hold numbers, as opposed to truth values and characters.
template <typename T>
concept Integer = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char16_t> &&
                  !std::same_as<T, char32_t>;

/// The patterns are:
///   none    15 significant digits for a double and 7 for a float; "1E+15" and "1E-05" are the first exponent forms
///   "R"     the shortest text that reads back as the same value
///   "F2"    that many decimals (two if none is given); halves round away from zero
///   "0.0#"  a digit for each "0", and for each "#" unless it is a leading or trailing zero: "#.##" gives "" for 0
///   "D3"    integers only: at least that many digits
///   "x2"    integers only: hexadecimal, in upper case for "X"
/// Any other throws FormatException. What is not finite gives "NaN", "Infinity" or "-Infinity".
std::string FormatNumber(double value, std::string_view pattern = {});
std::string FormatNumber(float value, std::string_view pattern = {});

/// The text without a pattern, for those who cannot afford a string: writes at most kMaxNumberLength characters to
/// `out`, and returns their end.
inline constexpr std::size_t kMaxNumberLength = 24;
char* WriteNumber(char* out, double value);
char* WriteNumber(char* out, float value);

namespace detail {
std::string FormatInteger(bool negative, std::uint64_t magnitude, std::string_view pattern);
}

template <Integer T>
std::string FormatNumber(T value, std::string_view pattern = {}) {
    const auto bits = static_cast<std::uint64_t>(value);
    const bool negative = value < T{};
    return detail::FormatInteger(negative, negative ? -bits : bits, pattern);
}

/// Whether the text is digits with an optional sign, and optional white space around them. It may be of any size.
bool IsIntegerText(std::string_view text);

/// Nothing for what is no integer text or does not fit.
template <Integer T>
std::optional<T> ParseInteger(std::string_view text) {
    if (!IsIntegerText(text)) return std::nullopt;
    text = Trim(text);
    if (text.front() == '+' || text.find_first_not_of("-0") == std::string_view::npos)
        text.remove_prefix(IsDigit(text.front()) ? 0 : 1);
    T value{};
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) return std::nullopt;
    return value;
}

/// Reads an optional sign, digits with an optional point and exponent, or one of the three words above, with optional
/// white space around. Nothing for any other text or a number too large; one too small gives zero.
std::optional<double> ParseDouble(std::string_view text);

}  // namespace base
