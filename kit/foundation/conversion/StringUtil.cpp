#include "kit/foundation/conversion/StringUtil.h"

#include <cmath>
#include <limits>

namespace Qorva::StringUtil {
namespace {

/// Separators count only in the whole part, after its first digit.
std::string WithoutGroupSeparators(std::string_view text) {
    const auto wholeEnd = text.find_first_of(".eE");
    const auto firstDigit = text.find_first_of("0123456789");
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != ',' || i < firstDigit || i > wholeEnd) plain += text[i];
    return plain;
}

std::string WithLeadingSign(std::string_view text) {
    text = base::Trim(text);
    if (!text.ends_with('-') && !text.ends_with('+')) return std::string(text);
    return text.back() + std::string(base::Trim(text.substr(0, text.size() - 1)));
}

}  // namespace

template <>
std::optional<bool> TryParseInvariant(std::string_view text) {
    if (base::EqualsIgnoreCase(base::Trim(text), "True")) return true;
    if (base::EqualsIgnoreCase(base::Trim(text), "False")) return false;
    return std::nullopt;
}

template <>
std::optional<double> TryParseInvariant(std::string_view text) {
    return base::ParseDouble(WithoutGroupSeparators(text));
}

template <>
std::optional<float> TryParseInvariant(std::string_view text) {
    const auto wide = TryParseInvariant<double>(text);
    if (!wide) return std::nullopt;
    const auto narrow = static_cast<float>(*wide);
    return std::isinf(narrow) == std::isinf(*wide) ? std::optional(narrow) : std::nullopt;
}

template <>
std::optional<base::Decimal> TryParseInvariant(std::string_view text) {
    return base::Decimal::Parse(WithoutGroupSeparators(WithLeadingSign(text)));
}

int ParseInt(std::string_view text, int defaultValue) {
    return TryParseInvariant<int>(text).value_or(defaultValue);
}

bool ParseBool(std::string_view text, bool defaultValue) {
    return TryParseInvariant<bool>(text).value_or(defaultValue);
}

float ParseFloat(std::string_view text, float defaultValue) {
    std::string number = WithLeadingSign(base::ReplaceAll(text, "¤", ""));
    if (number.starts_with('(') && number.ends_with(')')) number = "-" + number.substr(1, number.size() - 2);
    return TryParseInvariant<float>(number).value_or(defaultValue);
}

}  // namespace Qorva::StringUtil
