#include "kit/authentication/ProtectedPreference.h"

#include "platform/android/ProtectedStorage.h"

namespace Qorva::Authentication {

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

}  // namespace Qorva::Authentication
