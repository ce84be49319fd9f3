#include "kit/authentication/ProtectedPreference.h"

#include "kit/logger/Log.h"
#include "platform/android/ProtectedStorage.h"

namespace Qorva::Authentication {
namespace {

using PreferenceLog = Log<LogName<"Qorva.Authentication.ProtectedPreference">>;

}  // namespace

std::string ProtectedPreference::Read() const {
    return android::ProtectedStorage::Current().Open(_preferences->GetString(_key));
}

void ProtectedPreference::Write(std::string_view plain) {
    _preferences->SetString(_key, android::ProtectedStorage::Current().Seal(plain));
    _preferences->Save();
}

void ProtectedPreference::Delete() {
    _preferences->DeleteKey(_key);
    _preferences->Save();
}

void ProtectedPreference::SetAside(const std::string& asideKey) {
    _preferences->SetString(asideKey, _preferences->GetString(_key));
    Delete();
}

void ProtectedPreference::SetDamagedAside(const std::exception_ptr& error) {
    const std::string asideKey = _key + "_damaged";
    PreferenceLog::Error(error, "The value under {0} cannot be read; it is set aside under {1}.", _key, asideKey);
    SetAside(asideKey);
}

}  // namespace Qorva::Authentication
