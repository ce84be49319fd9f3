// Text to values and back, the same on every device.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/text/Format.h"
#include "base/values/Decimal.h"

namespace Qorva::StringUtil {

/// `format` is a pattern of base::FormatNumber() or of the value's own ToString().
std::string ToStringInvariant(const auto& value, std::string_view format = {}) {
    return base::ToText(value, format);
}

/// Nothing for a text that is no `T` or does not fit. White space around it is ignored. Beside integers it reads:
///   bool           "True" or "False" in any letter case
///   float, double  with "," between groups, a fraction and an exponent; "NaN", "Infinity", "-Infinity"
///   Decimal        with groups and a fraction, and the sign in front or behind
template <typename T>
std::optional<T> TryParseInvariant(std::string_view text) {
    return base::ParseInteger<T>(text);
}

template <>
std::optional<bool> TryParseInvariant(std::string_view text);
template <>
std::optional<float> TryParseInvariant(std::string_view text);
template <>
std::optional<double> TryParseInvariant(std::string_view text);
template <>
std::optional<base::Decimal> TryParseInvariant(std::string_view text);

int ParseInt(std::string_view text, int defaultValue);
bool ParseBool(std::string_view text, bool defaultValue);
/// Also reads a sign behind the number, a negative number in parentheses, and the currency sign "¤".
float ParseFloat(std::string_view text, float defaultValue);

}  // namespace Qorva::StringUtil
