#include "kit/foundation/preferences/InMemoryPreferences.h"

namespace Qorva {

template <typename T>
T InMemoryPreferences::Get(std::string_view key, T defaultValue) const {
    const std::lock_guard lock(_mutex);
    const auto found = _entries.find(key);
    const T* value = found == _entries.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

int InMemoryPreferences::GetInt(std::string_view key, int defaultValue) const {
    return Get(key, defaultValue);
}

std::int64_t InMemoryPreferences::GetLong(std::string_view key, std::int64_t defaultValue) const {
    return Get(key, defaultValue);
}

float InMemoryPreferences::GetFloat(std::string_view key, float defaultValue) const {
    return Get(key, defaultValue);
}

double InMemoryPreferences::GetDouble(std::string_view key, double defaultValue) const {
    return Get(key, defaultValue);
}

std::string InMemoryPreferences::GetString(std::string_view key, std::string defaultValue) const {
    return Get(key, std::move(defaultValue));
}

bool InMemoryPreferences::GetBool(std::string_view key, bool defaultValue) const {
    return Get(key, defaultValue);
}

void InMemoryPreferences::Set(std::string_view key, Entry value) {
    const std::lock_guard lock(_mutex);
    _entries.insert_or_assign(std::string(key), std::move(value));
    _isChanged = true;
}

bool InMemoryPreferences::HasKey(std::string_view key) const {
    const std::lock_guard lock(_mutex);
    return _entries.contains(key);
}

void InMemoryPreferences::DeleteKey(std::string_view key) {
    const std::lock_guard lock(_mutex);
    _entries.erase(std::string(key));
    _isChanged = true;
}

void InMemoryPreferences::DeleteAll() {
    const std::lock_guard lock(_mutex);
    _entries.clear();
    _isChanged = true;
}

}  // namespace Qorva
