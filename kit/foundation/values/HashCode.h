// HashCode: how the kit's values hash. A record folds the hashes of its fields, h = h * 397 xor the next one, so that
// equal records hash alike:
//
//     std::size_t Hash() const { return HashFields(LoginError, LoginCredentials); }
//     std::unordered_set<LoginErrorInfo, Hasher> seen;
//
// Hashes stay inside the process: they are never written or sent, and may differ between builds.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <ranges>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/values/OrderedMap.h"
#include "base/values/Value.h"
#include "kit/logger/PrintUtil.h"

namespace Qorva {

inline constexpr std::size_t kHashFactor = 397;

/// A value of JSON or of stored metadata. Equal values hash alike, decimals with trailing zeros included.
std::size_t HashOf(const base::Value& value);

template <typename T>
std::size_t HashOf(const T& value);

namespace detail {

template <typename T>
inline constexpr bool kIsOptional = false;
template <typename T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

template <typename T>
inline constexpr bool kIsOrderedMap = false;
template <typename TKey, typename TValue, typename TLess>
inline constexpr bool kIsOrderedMap<base::OrderedMap<TKey, TValue, TLess>> = true;

}  // namespace detail

/// Folds the values' hashes in order, starting from 0.
class HashCode {
public:
    HashCode& Add(const auto& value) {
        _hash = _hash * kHashFactor ^ HashOf(value);
        return *this;
    }

    /// Each entry's key and then its value, in the order of the keys, so that the order of adding does not count.
    template <typename TKey, typename TValue, typename TLess>
    HashCode& AddEntriesByKey(const base::OrderedMap<TKey, TValue, TLess>& map) {
        std::vector<const std::pair<TKey, TValue>*> entries;
        entries.reserve(map.size());
        for (const auto& entry : map) entries.push_back(&entry);
        std::ranges::sort(entries, TLess(), [](const auto* entry) -> const TKey& { return entry->first; });
        for (const auto* entry : entries) Add(entry->first).Add(entry->second);
        return *this;
    }

    std::size_t Value() const { return _hash; }

private:
    std::size_t _hash = 0;
};

/// The fields' hashes folded in the order given: the first one's, then h * 397 xor each next one's.
std::size_t HashFields(const auto&... fields) {
    HashCode hash;
    (hash.Add(fields), ...);
    return hash.Value();
}

/// A type of the kit hashes by its own Hash(); an absent optional hashes as 0; an enumeration as its number; a map of
/// the kit by its entries in key order; a text by its characters, whatever holds it; a type that std::hash knows by
/// that, even where it can also be walked; any other range by its elements in order.
template <typename T>
std::size_t HashOf(const T& value) {
    if constexpr (requires {
                      { value.Hash() } -> std::convertible_to<std::size_t>;
                  })
        return value.Hash();
    else if constexpr (detail::kIsOptional<T>)
        return value ? HashOf(*value) : 0;
    else if constexpr (std::is_enum_v<T>)
        return static_cast<std::size_t>(static_cast<std::underlying_type_t<T>>(value));
    else if constexpr (detail::kIsOrderedMap<T>)
        return HashCode().AddEntriesByKey(value).Value();
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return std::hash<std::string_view>()(value);
    else if constexpr (requires { std::hash<T>()(value); })
        return std::hash<T>()(value);
    else {
        HashCode hash;
        for (const auto& element : value) hash.Add(element);
        return hash.Value();
    }
}

/// The hash of what a value of the kit holds: HashOf() it, or 0 for a null one.
template <typename T>
std::size_t HashOfHeld(const T& value) {
    return PrintUtil::detail::IsAbsent(value) ? 0 : HashOf(value);
}

/// For the unordered containers of the standard library.
struct Hasher {
    std::size_t operator()(const auto& value) const { return HashOf(value); }
};

}  // namespace Qorva
