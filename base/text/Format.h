// The "{0}" formatter, and the text form of a value.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/errors/Exception.h"
#include "base/text/Numbers.h"
#include "base/text/Unicode.h"
#include "base/time/TimeSpan.h"
#include "base/types/EnumNames.h"

namespace base {

/// The invariant text of a value: "True" or "False", a number (see FormatNumber), an enumeration's name, an error's
/// description, or the result of its ToString(). Optionals and pointers give their content's text, or "" when empty.
template <typename T>
std::string ToText(const T& value, std::string_view pattern = {}) {
    if constexpr (std::is_null_pointer_v<T> || std::is_same_v<T, std::nullopt_t>) {
        return {};
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        if constexpr (std::is_pointer_v<T>)
            if (!value) return {};
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>) {
        return ToUtf8(std::basic_string_view(&value, 1));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return FormatNumber(value, pattern);
    } else if constexpr (NamedEnum<T>) {
        return NameOf(value);
    } else if constexpr (std::is_same_v<T, std::exception_ptr>) {
        return Describe(value);
    } else if constexpr (std::is_convertible_v<T, TimeSpan>) {
        return FormatTimeSpan(value);
    } else if constexpr (requires { value.ToString(pattern); }) {
        return value.ToString(pattern);
    } else if constexpr (requires { value.ToString(); }) {
        return value.ToString();
    } else {
        static_assert(
            requires { *value; }, "This type has no text form: give it a ToString(), or a table of EnumNames()");
        return value ? ToText(*value, pattern) : std::string();
    }
}

/// A reference to an argument. Making one formats nothing and allocates nothing.
class FormatArgument {
public:
    template <typename T>
    explicit FormatArgument(const T& value)
        : _value(&value), _toText([](const void* erased, std::string_view pattern) {
              return ToText(*static_cast<const T*>(erased), pattern);
          }) {}

    std::string ToString(std::string_view pattern = {}) const { return _toText(_value, pattern); }

private:
    const void* _value;
    std::string (*_toText)(const void*, std::string_view);
};

/// Replaces each "{index}" or "{index:pattern}" by that argument's text, and "{{" and "}}" by one brace.
/// "{index,width}" pads with blanks: on the left, or on the right for a negative width.
/// Throws FormatException for a stray brace or an index without an argument.
std::string FormatList(std::string_view format, std::span<const FormatArgument> arguments);

template <typename... Args>
std::string Format(std::string_view format, const Args&... arguments) {
    return FormatList(format, std::array<FormatArgument, sizeof...(Args)>{FormatArgument(arguments)...});
}

}  // namespace base
