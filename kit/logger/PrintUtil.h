// The text that stands for a value in a log line.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "base/text/Format.h"
#include "base/types/TypeName.h"

namespace base {
class Value;
}

namespace Qorva::PrintUtil {

inline constexpr std::string_view kNullResult = "(null)";
// The same text that CollectionToString() builds for an empty map: "[ " and " ]" with nothing
// between them.
inline constexpr std::string_view kEmptyDictionary = "[  ]";
inline constexpr std::string_view kException = "(exceptionThrown)";

/// As base::ToText(), and further: what is absent gives "(null)", a sequence "[ { 1 } { 2 } ]", a map
/// "[ { a=1 }, { b=2 } ]", a type without a text form its name, and a ToString() that throws "(exceptionThrown)".
template <typename T>
std::string ConvertToString(const T& value);
std::string ConvertToString(const base::Value& value);

// The form is chosen by whether an element has a `second`, so a vector of pairs is printed as a
// map too.
template <typename TCollection>
std::string CollectionToString(const TCollection& collection) {
    std::string text;
    if constexpr (requires { std::begin(collection)->second; }) {
        for (const auto& [key, value] : collection)
            text += (text.empty() ? "{ " : ", { ") + ConvertToString(key) + "=" + ConvertToString(value) + " }";
        return "[ " + text + " ]";
    } else {
        for (const auto& element : collection) text += "{ " + ConvertToString(element) + " } ";
        // Each element brings its own trailing blank, so the closing bracket has none. An empty
        // sequence therefore gives "[ ]", with one blank where an empty map has two.
        return "[ " + text + "]";
    }
}

namespace detail {

/// A pointer, an optional or a handle.
template <typename T>
concept Indirect = !std::is_array_v<T> && requires(const T& value) {
    *value;
    // Arrays are ruled out above because they decay to pointers and would pass both tests, which
    // would print their first element alone.
    static_cast<bool>(value);
};

// These types go straight to base::ToText(). PresentToString() tests for them first, since many
// fit a later branch as well: a std::string is also a sequence, and a `const char*` can also be
// dereferenced.
template <typename T>
concept Plain = std::is_convertible_v<const T&, std::string_view> || std::is_arithmetic_v<T> || base::NamedEnum<T> ||
    std::is_same_v<T, std::exception_ptr> || std::is_convertible_v<T, base::TimeSpan> || requires(const T& value) {
    value.ToString();
};

template <typename T>
bool IsAbsent(const T& value) {
    // An exception_ptr is named separately because it can be null but not dereferenced, and so is
    // not Indirect.
    if constexpr (std::is_null_pointer_v<T> || std::is_same_v<T, std::nullopt_t>)
        return true;
    else if constexpr (Indirect<T> || std::is_same_v<T, std::exception_ptr>)
        return !value;
    else
        return false;
}

// Expects a value that IsAbsent() has turned down, as the Indirect branch dereferences it. That
// branch goes back through ConvertToString(), so a pointer to an empty optional still gives
// "(null)".
template <typename T>
std::string PresentToString(const T& value) {
    if constexpr (Plain<T>)
        return base::ToText(value);
    else if constexpr (std::is_base_of_v<base::Exception, T>)
        return std::string(value.TypeName()) + ": " + value.Message();
    else if constexpr (std::is_base_of_v<std::exception, T>)
        return std::string("Exception: ") + value.what();
    else if constexpr (Indirect<T>)
        return ConvertToString(*value);
    else if constexpr (requires { std::begin(value); })
        return CollectionToString(value);
    else if constexpr (std::is_enum_v<T>)
        return std::to_string(base::ToUnderlying(value));
    else
        return base::ShortNameOf(typeid(value));
}

}  // namespace detail

template <typename T>
std::string ConvertToString(const T& value) {
    try {
        // Elements of a collection pass through here one by one, so one that throws replaces only
        // its own text: "[ { 1 } { (exceptionThrown) } ]".
        return detail::IsAbsent(value) ? std::string(kNullResult) : detail::PresentToString(value);
    } catch (...) {
        return std::string(kException);
    }
}

/// ConvertToString(), but empty for what is absent.
template <typename T>
std::string TextForm(const T& value) {
    return detail::IsAbsent(value) ? std::string() : ConvertToString(value);
}

}  // namespace Qorva::PrintUtil
