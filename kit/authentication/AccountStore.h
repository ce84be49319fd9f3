// The accounts of the identity service that the player has signed in with in this app, kept on the device so that the
// next start can sign in again without asking.
#pragma once

#include <optional>
#include <vector>

#include "kit/authentication/AccountDetails.h"
#include "kit/authentication/ProtectedPreference.h"
#include "kit/foundation/util/Disposable.h"

namespace Qorva::Authentication {

/// Once disposed, every operation returns nothing or does nothing.
class AccountStoreBase : public Disposable {
public:
    static constexpr std::string_view kTypeName = "Qorva.Authentication.AccountStoreBase";

    /// The account whose session token was issued last; of several, the first stored.
    virtual std::optional<AccountDetails> GetLastUsedAccount() const = 0;
    virtual std::optional<std::vector<AccountDetails>> GetAccounts() const = 0;
    /// Replaces the stored account of the same install identifier in its place, or appends.
    virtual void Save(const std::optional<AccountDetails>& accountDetails) = 0;
    /// Removes the accounts of that install identifier.
    virtual void Delete(std::int64_t deviceId) = 0;
    virtual void DeleteAll() = 0;
    /// Sets a stored value that cannot be read aside, as a write would, so that the store starts anew; a readable one
    /// stays as it is. A store that cannot hold such a value does nothing.
    virtual void SetAsideIfUnreadable() {}
};

/// Keeps all accounts of one app as one JSON array under one stored setting, "qorva_accounts_v2_<app id>", sealed by
/// the platform's protected storage. Nothing is cached: each operation reads and writes the settings. Reading throws
/// JSON's ParseException for malformed text and android::ProtectedValueException for a value that cannot be opened;
/// writing, DeleteAll() too, sets such a value aside under the key with "_damaged" appended (a number after it when
/// that is taken, see ProtectedPreference), and starts anew. A store whose construction failed its checks holds nothing
/// and changes nothing. Not for two threads at once.
class AccountStorePreferences final : public AccountStoreBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Authentication.AccountStorePreferences";
    static constexpr std::string_view kDefaultPreferencesKey = "qorva_accounts_v2";

    AccountStorePreferences(std::shared_ptr<PreferencesBase> preferences, const std::string& appId,
                            const std::string& preferencesKey = std::string(kDefaultPreferencesKey));

    std::optional<AccountDetails> GetLastUsedAccount() const override;
    std::optional<std::vector<AccountDetails>> GetAccounts() const override;
    void Save(const std::optional<AccountDetails>& accountDetails) override;
    void Delete(std::int64_t deviceId) override;
    void DeleteAll() override;
    void SetAsideIfUnreadable() override;

    /// The full key, or empty when the construction failed its checks.
    std::string PreferencesKey() const { return _value ? _value->Key() : std::string(); }

private:
    /// The stored accounts, or none after setting an unreadable value aside.
    std::vector<AccountDetails> ReadForRewrite();
    void Store(const std::vector<AccountDetails>& accounts);

    std::optional<ProtectedPreference> _value;
};

}  // namespace Qorva::Authentication
