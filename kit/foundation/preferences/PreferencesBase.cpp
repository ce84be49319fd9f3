#include "kit/foundation/preferences/PreferencesBase.h"

#include "kit/logger/Log.h"

namespace Qorva {

double PreferencesBase::GetDouble(std::string_view key, double defaultValue) const {
    WarnNotImplemented("GetDouble(string key, double defaultVal)");
    return GetFloat(key, static_cast<float>(defaultValue));
}

void PreferencesBase::SetDouble(std::string_view key, double value) {
    WarnNotImplemented("SetDouble(string key, double val)");
    SetFloat(key, static_cast<float>(value));
}

bool PreferencesBase::GetBool(std::string_view key, bool defaultValue) const {
    WarnNotImplemented("GetBool(string key, bool defaultVal = false)");
    return GetInt(key, defaultValue ? 1 : 0) != 0;
}

void PreferencesBase::SetBool(std::string_view key, bool value) {
    WarnNotImplemented("SetBool(string key, bool val)");
    SetInt(key, value ? 1 : 0);
}

void PreferencesBase::WarnNotImplemented(std::string_view method) const {
    Log<PreferencesBase>::Warn("{0}: please implement {1} method.", base::QualifiedNameOf(typeid(*this)), method);
}

}  // namespace Qorva
