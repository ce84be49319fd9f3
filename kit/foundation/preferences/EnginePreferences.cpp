#include "kit/foundation/preferences/EnginePreferences.h"

#include "base/process/StackTrace.h"
#include "kit/foundation/checks/Preconditions.h"
#include "kit/foundation/conversion/ConvertInvariant.h"
#include "kit/foundation/conversion/StringUtil.h"
#include "kit/logger/Log.h"
#include "platform/engine/Application.h"

namespace Qorva {
namespace {

engine::KeyValueStore& Store() {
    return engine::Application::Preferences();
}

}  // namespace

int EnginePreferences::GetInt(std::string_view key, int defaultValue) const {
    return Preconditions::NotNullOrEmpty(key) ? Store().GetInt(key, defaultValue) : defaultValue;
}

std::int64_t EnginePreferences::GetLong(std::string_view key, std::int64_t defaultValue) const {
    try {
        return ConvertInvariant::ToInt64(GetString(key, base::ToText(defaultValue)));
    } catch (const base::FormatException& error) {
        Log<EnginePreferences>::Error("FormatException: {0}. Stack trace: {1}", error.Message(),
                                      [] { return base::CaptureStackTrace(); });
        return defaultValue;
    }
}

float EnginePreferences::GetFloat(std::string_view key, float defaultValue) const {
    return Preconditions::NotNullOrEmpty(key) ? Store().GetFloat(key, defaultValue) : defaultValue;
}

double EnginePreferences::GetDouble(std::string_view key, double defaultValue) const {
    return StringUtil::TryParseInvariant<double>(GetString(key)).value_or(defaultValue);
}

std::string EnginePreferences::GetString(std::string_view key, std::string defaultValue) const {
    if (!Preconditions::NotNullOrEmpty(key)) return defaultValue;
    return Store().GetString(key, std::move(defaultValue));
}

bool EnginePreferences::GetBool(std::string_view key, bool defaultValue) const {
    return GetInt(key, defaultValue ? 1 : 0) != 0;
}

void EnginePreferences::SetInt(std::string_view key, int value) {
    if (BeginChange(key)) Store().SetInt(key, value);
}

void EnginePreferences::SetLong(std::string_view key, std::int64_t value) {
    SetString(key, base::ToText(value));
}

void EnginePreferences::SetFloat(std::string_view key, float value) {
    if (BeginChange(key)) Store().SetFloat(key, value);
}

void EnginePreferences::SetDouble(std::string_view key, double value) {
    SetString(key, base::ToText(value, "R"));
}

void EnginePreferences::SetString(std::string_view key, std::string value) {
    if (BeginChange(key)) Store().SetString(key, std::move(value));
}

void EnginePreferences::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

bool EnginePreferences::HasKey(std::string_view key) const {
    return Preconditions::NotNullOrEmpty(key) && Store().HasKey(key);
}

void EnginePreferences::DeleteKey(std::string_view key) {
    if (BeginChange(key)) Store().DeleteKey(key);
}

void EnginePreferences::DeleteAll() {
    _isChanged = true;
    Store().DeleteAll();
}

void EnginePreferences::Save() {
    _isChanged = false;
    Store().Save();
}

bool EnginePreferences::BeginChange(std::string_view key) {
    if (!Preconditions::NotNullOrEmpty(key)) return false;
    _isChanged = true;
    return true;
}

}  // namespace Qorva
