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
    // An earlier value set aside stays where it is: the first free name of "_damaged", "_damaged_2", ... is taken.
    const std::string damagedKey = _key + "_damaged";
    std::string asideKey = damagedKey;
    for (int number = 2; _preferences->HasKey(asideKey); ++number) asideKey = damagedKey + "_" + std::to_string(number);
    PreferenceLog::Error(error, "The value under {0} cannot be read; it is set aside under {1}.", _key, asideKey);
    SetAside(asideKey);
}

}  // namespace Qorva::Authentication
