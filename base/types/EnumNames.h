// The names of an enumeration's values. An enumeration declares its one table beside itself, in its own namespace:
//
//     constexpr auto EnumNames(Fruit) {
//         return base::NameTable<Fruit>({{Fruit::Apple, "Apple"}, {Fruit::Pear, "Pear"}});
//     }
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/text/Strings.h"

namespace base {

template <typename TEnum>
struct EnumEntry {
    TEnum value;
    std::string_view name;
};

template <typename TEnum, std::size_t N>
constexpr std::array<EnumEntry<TEnum>, N> NameTable(const EnumEntry<TEnum> (&entries)[N]) {
    return std::to_array(entries);
}

template <typename T>
concept NamedEnum = std::is_enum_v<T> && requires(T value) {
    EnumNames(value);
};

/// The table, in declared order.
template <NamedEnum TEnum>
inline constexpr auto kEnumEntries = EnumNames(TEnum{});

template <typename TEnum>
constexpr std::underlying_type_t<TEnum> ToUnderlying(TEnum value) {
    return static_cast<std::underlying_type_t<TEnum>>(value);
}

/// The first name of the value, if it has one.
template <NamedEnum TEnum>
constexpr std::optional<std::string_view> FindName(TEnum value) {
    for (const auto& entry : kEnumEntries<TEnum>)
        if (entry.value == value) return entry.name;
    return std::nullopt;
}

/// The name of the value, or its number when it has none.
template <NamedEnum TEnum>
std::string NameOf(TEnum value) {
    const auto name = FindName(value);
    return name ? std::string(*name) : std::to_string(ToUnderlying(value));
}

enum class LetterCase { Match, Ignore };

template <NamedEnum TEnum>
std::optional<TEnum> ParseEnum(std::string_view name, LetterCase letterCase = LetterCase::Match) {
    for (const auto& entry : kEnumEntries<TEnum>)
        if (letterCase == LetterCase::Match ? entry.name == name : EqualsIgnoreCase(entry.name, name))
            return entry.value;
    return std::nullopt;
}

}  // namespace base
