#include "kit/foundation/collections/CollectionsUtil.h"

#include "base/text/Format.h"

namespace Qorva::CollectionsUtil {
namespace {

using base::Dictionary;
using base::Value;

template <typename T>
std::optional<T> Converted(const Dictionary& dict, std::string_view key) {
    const Value* value = GetObject(dict, key);
    return value ? ConvertValue<T>(*value) : std::nullopt;
}

std::string Render(const Value& value) {
    if (const auto* dict = value.GetIf<Dictionary>()) return GetContentsAsString(*dict);
    if (const auto* list = value.GetIf<base::List>()) return GetCollectionAsString(*list);
    return value.IsNull() ? "null" : value.ToString();
}

}  // namespace

const Value* GetObject(const Dictionary& dict, std::string_view key) {
    const Value* value = dict.Find(key);
    return value && !value->IsNull() ? value : nullptr;
}

int GetInt(const Dictionary& dict, std::string_view key, int defaultValue) {
    return GetNullableInt(dict, key).value_or(defaultValue);
}

std::int64_t GetLong(const Dictionary& dict, std::string_view key, std::int64_t defaultValue) {
    return GetNullableLong(dict, key).value_or(defaultValue);
}

float GetFloat(const Dictionary& dict, std::string_view key, float defaultValue) {
    return static_cast<float>(GetDouble(dict, key, defaultValue));
}

double GetDouble(const Dictionary& dict, std::string_view key, double defaultValue) {
    return Converted<double>(dict, key).value_or(defaultValue);
}

base::Decimal GetDecimal(const Dictionary& dict, std::string_view key, base::Decimal defaultValue) {
    return Converted<base::Decimal>(dict, key).value_or(defaultValue);
}

bool GetBool(const Dictionary& dict, std::string_view key, bool defaultValue) {
    return GetNullableBool(dict, key).value_or(defaultValue);
}

std::string GetString(const Dictionary& dict, std::string_view key, std::string defaultValue) {
    return GetString(dict, key).value_or(std::move(defaultValue));
}

std::optional<std::string> GetString(const Dictionary& dict, std::string_view key) {
    return Converted<std::string>(dict, key);
}

std::optional<int> GetNullableInt(const Dictionary& dict, std::string_view key) {
    return Converted<int>(dict, key);
}

std::optional<std::int64_t> GetNullableLong(const Dictionary& dict, std::string_view key) {
    return Converted<std::int64_t>(dict, key);
}

std::optional<bool> GetNullableBool(const Dictionary& dict, std::string_view key) {
    return Converted<bool>(dict, key);
}

const Dictionary* GetDictionary(const Dictionary& dict, std::string_view key) {
    const Value* value = dict.Find(key);
    return value ? value->GetIf<Dictionary>() : nullptr;
}

const Dictionary& GetDictionaryOrDefault(const Dictionary& dict, std::string_view key) {
    static const Dictionary kEmpty;
    const Dictionary* found = GetDictionary(dict, key);
    return found ? *found : kEmpty;
}

const Value& GetObjectOrThrow(const Dictionary& dict, std::string_view key) {
    const Value* value = dict.Find(key);
    if (!value) throw base::Exception(base::Format("The given dictionary does not have an entry for {0}", key));
    if (value->IsNull()) throw base::Exception(base::Format("The value for {0} in the dictionary was null.", key));
    return *value;
}

int GetIntOrThrow(const Dictionary& dict, std::string_view key) {
    return ConvertInvariant::ToInt32(GetObjectOrThrow(dict, key));
}

std::int64_t GetLongOrThrow(const Dictionary& dict, std::string_view key) {
    return ConvertInvariant::ToInt64(GetObjectOrThrow(dict, key));
}

float GetFloatOrThrow(const Dictionary& dict, std::string_view key) {
    return static_cast<float>(GetDoubleOrThrow(dict, key));
}

double GetDoubleOrThrow(const Dictionary& dict, std::string_view key) {
    return ConvertInvariant::ToDouble(GetObjectOrThrow(dict, key));
}

base::Decimal GetDecimalOrThrow(const Dictionary& dict, std::string_view key) {
    return ConvertInvariant::ToDecimal(GetObjectOrThrow(dict, key));
}

bool GetBoolOrThrow(const Dictionary& dict, std::string_view key) {
    return ConvertInvariant::ToBoolean(GetObjectOrThrow(dict, key));
}

std::string GetStringOrThrow(const Dictionary& dict, std::string_view key) {
    return GetObjectOrThrow(dict, key).ToString();
}

const Dictionary& GetDictionaryOrThrow(const Dictionary& dict, std::string_view key) {
    return GetObjectOrThrow<Dictionary>(dict, key);
}

void detail::ThrowWrongType(std::string_view key, const Value& expected, const Value& actual) {
    throw base::Exception(base::Format("The value for {0} is not of type {1}: {2}, actual type: {3}", key,
                                       expected.KindName(), actual, actual.KindName()));
}

std::string GetContentsAsString(const Dictionary& dict) {
    std::vector<std::string> entries;
    for (const auto& [key, value] : dict) entries.push_back(key + " = " + Render(value));
    return "{ " + base::Join(entries, ", ") + " }";
}

std::string GetCollectionAsString(const base::List& list) {
    std::vector<std::string> elements;
    for (const auto& element : list) elements.push_back(Render(element));
    return "[ " + base::Join(elements, ", ") + " ]";
}

}  // namespace Qorva::CollectionsUtil
