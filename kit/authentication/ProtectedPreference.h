// ProtectedPreference: one stored setting whose value is kept sealed by the platform's protected storage.
#pragma once

#include <exception>
#include <memory>

#include "kit/foundation/preferences/PreferencesBase.h"

namespace Qorva::Authentication {

/// A plain value that an earlier version left under the key is read as it stands, and sealed at the next write.
class ProtectedPreference {
public:
    ProtectedPreference(std::shared_ptr<PreferencesBase> preferences, std::string key)
        : _preferences(std::move(preferences)), _key(std::move(key)) {}

    /// Empty when there is none. Throws android::ProtectedValueException for a value that cannot be opened.
    std::string Read() const;
    /// Stores, and saves. Throws base::IOException when the key of the protected values cannot be kept; a save of the
    /// settings that fails later is theirs to retry.
    void Write(std::string_view plain);
    /// Deletes the key, and saves.
    void Delete();
    /// Moves the stored value, as it stands, to another key.
    void SetAside(const std::string& asideKey);

    /// What `read` makes of the stored value, for a rewrite. When it throws, the value is set aside as it stands under
    /// the key with "_damaged" appended, or "_damaged_2", "_damaged_3" and so on when that is taken, which is logged,
    /// and the result is empty: the next write keeps what cannot be read rather than overwrite it.
    template <typename TRead>
    auto ReadForRewrite(const TRead& read) -> decltype(read()) {
        try {
            return read();
        } catch (...) {
            SetDamagedAside(std::current_exception());
            return {};
        }
    }

    const std::string& Key() const { return _key; }

private:
    void SetDamagedAside(const std::exception_ptr& error);

    std::shared_ptr<PreferencesBase> _preferences;
    std::string _key;
};

}  // namespace Qorva::Authentication
