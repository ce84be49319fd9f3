// Reading typed values out of the dictionaries and lists that JSON is parsed into.
//
// Numbers, truth values and texts are converted as ConvertInvariant does; any other type must be held as it is.
// A null entry counts as missing. Pointers and references that are returned point into the dictionary.
#pragma once

#include <optional>
#include <vector>

#include "kit/foundation/conversion/ConvertInvariant.h"

namespace Qorva::CollectionsUtil {

enum class OnError { Skip, Throw };

/// Nothing for a value that is no `T`. With OnError::Throw, a failed conversion throws instead.
template <typename T>
std::optional<T> ConvertValue(const base::Value& value, OnError onError = OnError::Skip) {
    try {
        if constexpr (std::is_same_v<T, base::Value>)
            return std::optional<T>(std::in_place, value);
        else if constexpr (std::is_same_v<T, int>)
            return ConvertInvariant::ToInt32(value);
        else if constexpr (std::is_same_v<T, std::int64_t>)
            return ConvertInvariant::ToInt64(value);
        else if constexpr (std::is_same_v<T, bool>)
            return ConvertInvariant::ToBoolean(value);
        else if constexpr (std::is_same_v<T, double>)
            return ConvertInvariant::ToDouble(value);
        else if constexpr (std::is_same_v<T, float>)
            return ConvertInvariant::ToSingle(value);
        else if constexpr (std::is_same_v<T, base::Decimal>)
            return ConvertInvariant::ToDecimal(value);
        else if constexpr (std::is_same_v<T, std::string>)
            return ConvertInvariant::ToString(value);
        else if (const T* held = value.GetIf<T>())
            return *held;
    } catch (const base::Exception&) {
        if (onError == OnError::Throw) throw;
    }
    return std::nullopt;
}

/// With a conversion of one's own, which reports a failure by throwing base::Exception: then nothing, or with
/// OnError::Throw the exception.
template <typename T, typename TConvert>
requires std::is_invocable_r_v<T, const TConvert&, const base::Value&> std::optional<T> ConvertValue(
    const base::Value& value, OnError onError, const TConvert& convert) {
    try {
        return convert(value);
    } catch (const base::Exception&) {
        if (onError == OnError::Throw) throw;
    }
    return std::nullopt;
}

/// The elements that convert, in order.
template <typename T>
std::vector<T> ListObjectToListT(const base::List& list, OnError onError = OnError::Skip) {
    std::vector<T> converted;
    converted.reserve(list.size());
    for (const auto& element : list)
        if (auto value = ConvertValue<T>(element, onError)) converted.push_back(std::move(*value));
    return converted;
}

/// Calls `action(key, value)` for each entry that is not null and converts.
template <typename T>
void SafeForEach(const base::Dictionary& dict, const auto& action) {
    for (const auto& [key, entry] : dict)
        if (const auto value = ConvertValue<T>(entry); value && !entry.IsNull()) action(key, *value);
}

/// Calls `action(value)` for each element that is not null and converts.
template <typename T>
void SafeForEach(const base::List& list, const auto& action) {
    for (const auto& element : list)
        if (const auto value = ConvertValue<T>(element); value && !element.IsNull()) action(*value);
}

// These never throw: an entry that is missing or does not convert gives the default, null or nothing.

const base::Value* GetObject(const base::Dictionary& dict, std::string_view key);
int GetInt(const base::Dictionary& dict, std::string_view key, int defaultValue = 0);
std::int64_t GetLong(const base::Dictionary& dict, std::string_view key, std::int64_t defaultValue = 0);
float GetFloat(const base::Dictionary& dict, std::string_view key, float defaultValue = 0);
double GetDouble(const base::Dictionary& dict, std::string_view key, double defaultValue = 0);
base::Decimal GetDecimal(const base::Dictionary& dict, std::string_view key, base::Decimal defaultValue = {});
bool GetBool(const base::Dictionary& dict, std::string_view key, bool defaultValue = false);
std::string GetString(const base::Dictionary& dict, std::string_view key, std::string defaultValue);
std::optional<std::string> GetString(const base::Dictionary& dict, std::string_view key);
std::optional<int> GetNullableInt(const base::Dictionary& dict, std::string_view key);
std::optional<std::int64_t> GetNullableLong(const base::Dictionary& dict, std::string_view key);
std::optional<bool> GetNullableBool(const base::Dictionary& dict, std::string_view key);
const base::Dictionary* GetDictionary(const base::Dictionary& dict, std::string_view key);
/// An empty one by default.
const base::Dictionary& GetDictionaryOrDefault(const base::Dictionary& dict, std::string_view key);

/// Converts nothing.
template <typename T>
T GetOrDefault(const base::Dictionary& dict, std::string_view key, T defaultValue = {}) {
    const base::Value* value = GetObject(dict, key);
    return value && value->Is<T>() ? value->Get<T>() : defaultValue;
}

/// Skips the elements that do not convert.
template <typename T = base::Value>
std::optional<std::vector<T>> GetList(const base::Dictionary& dict, std::string_view key) {
    const base::Value* value = GetObject(dict, key);
    if (!value || !value->Is<base::List>()) return std::nullopt;
    return ListObjectToListT<T>(value->Get<base::List>());
}

template <typename T = base::Value>
std::vector<T> GetListOrDefault(const base::Dictionary& dict, std::string_view key) {
    return GetList<T>(dict, key).value_or(std::vector<T>());
}

// These throw for an entry that is missing or of the wrong kind, and let a failed conversion pass.

const base::Value& GetObjectOrThrow(const base::Dictionary& dict, std::string_view key);
int GetIntOrThrow(const base::Dictionary& dict, std::string_view key);
std::int64_t GetLongOrThrow(const base::Dictionary& dict, std::string_view key);
float GetFloatOrThrow(const base::Dictionary& dict, std::string_view key);
double GetDoubleOrThrow(const base::Dictionary& dict, std::string_view key);
base::Decimal GetDecimalOrThrow(const base::Dictionary& dict, std::string_view key);
bool GetBoolOrThrow(const base::Dictionary& dict, std::string_view key);
std::string GetStringOrThrow(const base::Dictionary& dict, std::string_view key);
const base::Dictionary& GetDictionaryOrThrow(const base::Dictionary& dict, std::string_view key);

namespace detail {
[[noreturn]] void ThrowWrongType(std::string_view key, const base::Value& expected, const base::Value& actual);
}

/// Converts nothing.
template <typename T>
const T& GetObjectOrThrow(const base::Dictionary& dict, std::string_view key) {
    const base::Value& value = GetObjectOrThrow(dict, key);
    if (!value.Is<T>()) detail::ThrowWrongType(key, T(), value);
    return value.Get<T>();
}

template <typename T = base::Value>
std::vector<T> GetListOrThrow(const base::Dictionary& dict, std::string_view key) {
    return ListObjectToListT<T>(GetObjectOrThrow<base::List>(dict, key), OnError::Throw);
}

/// Empty when there is no dictionary under the key. Throws InvalidCastException for a value that is neither null nor
/// a `T`.
template <typename T>
base::OrderedMap<std::string, std::optional<T>> GetDictionaryOrDefault(const base::Dictionary& dict,
                                                                       std::string_view key) {
    base::OrderedMap<std::string, std::optional<T>> typed;
    for (const auto& [name, value] : GetDictionaryOrDefault(dict, key))
        typed.Set(name, value.IsNull() ? std::nullopt : std::optional(value.template Get<T>()));
    return typed;
}

// For log lines: "{ a = null, b = [ 1, 2 ] }".

std::string GetContentsAsString(const base::Dictionary& dict);
std::string GetCollectionAsString(const base::List& list);

}  // namespace Qorva::CollectionsUtil
