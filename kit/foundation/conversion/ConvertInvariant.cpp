#include "kit/foundation/conversion/ConvertInvariant.h"

#include <cmath>
#include <limits>

#include "kit/foundation/conversion/StringUtil.h"

namespace Qorva::ConvertInvariant {
namespace {

using base::Decimal;
using base::Value;

[[noreturn]] void ThrowInvalidCast(const Value& value, std::string_view target) {
    throw base::InvalidCastException(base::Format("Invalid cast from '{0}' to '{1}'.", value.KindName(), target));
}

[[noreturn]] void ThrowMalformed() {
    throw base::FormatException("Input string was not in a correct format.");
}

[[noreturn]] void ThrowOverflow(std::string_view target) {
    throw base::OverflowException(base::Format("Value was either too large or too small for {0}.", target));
}

template <typename T>
T Parsed(std::string_view text) {
    if (const auto parsed = StringUtil::TryParseInvariant<T>(text)) return *parsed;
    ThrowMalformed();
}

template <typename T>
std::optional<T> Fit(base::Integer auto number) {
    return std::in_range<T>(number) ? std::optional(static_cast<T>(number)) : std::nullopt;
}

template <typename T>
std::optional<T> Fit(double number) {
    using Limits = std::numeric_limits<T>;
    const double rounded = std::nearbyint(number);
    const bool fits = rounded >= static_cast<double>(Limits::min()) && rounded < std::ldexp(1.0, Limits::digits);
    return fits ? std::optional(static_cast<T>(rounded)) : std::nullopt;
}

template <typename T>
T ToInteger(const Value& value, std::string_view target) {
    using Fitted = std::optional<T>;
    const Fitted fitted = value.Visit([&]<typename TKind>(const TKind& held) -> Fitted {
        if constexpr (std::is_null_pointer_v<TKind>) {
            return T{};
        } else if constexpr (std::is_arithmetic_v<TKind>) {
            return Fit<T>(+held);
        } else if constexpr (std::is_same_v<TKind, Decimal>) {
            return base::ParseInteger<T>(held.Round().ToString());
        } else if constexpr (std::is_same_v<TKind, std::string>) {
            if (!base::IsIntegerText(held)) ThrowMalformed();
            return base::ParseInteger<T>(held);
        } else {
            ThrowInvalidCast(value, target);
        }
    });
    if (!fitted) ThrowOverflow(target);
    return *fitted;
}

/// For the kinds that every floating and truth conversion accepts, apart from text.
double NumberOf(const Value& value, std::string_view target) {
    return value.Visit([&]<typename TKind>(const TKind& held) -> double {
        if constexpr (std::is_null_pointer_v<TKind>)
            return 0;
        else if constexpr (std::is_arithmetic_v<TKind> && !std::is_same_v<TKind, char16_t>)
            return static_cast<double>(held);
        else if constexpr (std::is_same_v<TKind, Decimal>)
            return held.ToDouble();
        else
            ThrowInvalidCast(value, target);
    });
}

bool IsInteger(const Value& value) {
    return value.Is<std::int64_t>() || value.Is<std::uint64_t>();
}

}  // namespace

bool ToBoolean(const Value& value) {
    const auto* text = value.GetIf<std::string>();
    return text ? Parsed<bool>(*text) : NumberOf(value, "Boolean") != 0;
}

char16_t ToChar(const Value& value) {
    if (const auto* text = value.GetIf<std::string>()) {
        const std::u16string units = base::ToUtf16(*text);
        if (units.size() != 1) throw base::FormatException("String must be exactly one character long.");
        return units.front();
    }
    if (!value.IsNull() && !value.Is<char16_t>() && !IsInteger(value)) ThrowInvalidCast(value, "Char");
    return ToInteger<std::uint16_t>(value, "Char");
}

std::int8_t ToSByte(const Value& value) {
    return ToInteger<std::int8_t>(value, "SByte");
}

std::uint8_t ToByte(const Value& value) {
    return ToInteger<std::uint8_t>(value, "Byte");
}

std::int16_t ToInt16(const Value& value) {
    return ToInteger<std::int16_t>(value, "Int16");
}

std::uint16_t ToUInt16(const Value& value) {
    return ToInteger<std::uint16_t>(value, "UInt16");
}

std::int32_t ToInt32(const Value& value) {
    return ToInteger<std::int32_t>(value, "Int32");
}

std::uint32_t ToUInt32(const Value& value) {
    return ToInteger<std::uint32_t>(value, "UInt32");
}

std::int64_t ToInt64(const Value& value) {
    return ToInteger<std::int64_t>(value, "Int64");
}

std::uint64_t ToUInt64(const Value& value) {
    return ToInteger<std::uint64_t>(value, "UInt64");
}

float ToSingle(const Value& value) {
    const auto* text = value.GetIf<std::string>();
    return text ? Parsed<float>(*text) : static_cast<float>(NumberOf(value, "Single"));
}

double ToDouble(const Value& value) {
    const auto* text = value.GetIf<std::string>();
    return text ? Parsed<double>(*text) : NumberOf(value, "Double");
}

Decimal ToDecimal(const Value& value) {
    if (const auto* exact = value.GetIf<Decimal>()) return *exact;
    if (value.Is<std::string>() || IsInteger(value)) return Parsed<Decimal>(value.ToString());
    // A float has 7 digits; widening it would add noise to them.
    const double number = value.Is<float>() ? Parsed<double>(value.ToString()) : NumberOf(value, "Decimal");
    if (const auto converted = Decimal::FromDouble(number)) return *converted;
    ThrowOverflow("Decimal");
}

base::DateTime ToDateTime(const Value& value) {
    if (value.IsNull()) return {};
    if (const auto* date = value.GetIf<base::DateTime>()) return *date;
    const auto* text = value.GetIf<std::string>();
    if (!text) ThrowInvalidCast(value, "DateTime");
    if (const auto date = base::DateTime::Parse(base::Trim(*text))) return *date;
    throw base::FormatException("String was not recognized as a valid DateTime.");
}

std::string ToString(const Value& value) {
    return value.ToString();
}

}  // namespace Qorva::ConvertInvariant
