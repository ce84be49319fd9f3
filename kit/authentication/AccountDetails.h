// AccountDetails: one account of the identity service that the player signed in with on this device, as the account
// store keeps it.
#pragma once

#include "base/values/Value.h"
#include "kit/services/identity/IdentityRecords.h"

namespace Qorva::Authentication {

using AccountMetadata = base::Dictionary;

/// A value. The install credentials' identifier is its key in the store.
struct AccountDetails {
    // Each of these has a form for a record that may be absent, which gives nothing without one (a failed
    // precondition), and one for a record at hand, which always gives an account.

    /// Install credentials come from `created`, else from `existing`, else are (0, ""); the metadata is that of
    /// `existing`, else empty.
    static AccountDetails From(const Identity::AccountCreated& created, const std::optional<AccountDetails>& existing);
    static std::optional<AccountDetails> From(const std::optional<Identity::AccountCreated>& created,
                                              const std::optional<AccountDetails>& existing);
    /// Keeps the install credentials and the metadata of `existing`.
    static AccountDetails From(const Identity::AccountUpdated& updated, const AccountDetails& existing);
    static std::optional<AccountDetails> From(const std::optional<Identity::AccountUpdated>& updated,
                                              const AccountDetails& existing);
    /// With install credentials (0, ""), and no user account, sign-on token or metadata.
    static AccountDetails From(const Identity::AccountImpersonated& impersonated);
    static std::optional<AccountDetails> From(const std::optional<Identity::AccountImpersonated>& impersonated);

    /// Nothing for a JSON null. Keys may come in any order; an unknown one is skipped and logged, masked. Throws the
    /// reader's ParseException for malformed text.
    static std::optional<AccountDetails> Parse(JsonReader& reader);
    /// The metadata as Json writes it, apart from NaN and the infinities, which JSON cannot hold: they are null.
    JsonFragment ToJson() const;
    /// ToJson(), masked.
    std::string ToString() const;

    /// The game account has no logins, and there is no user account.
    bool IsAnonymous() const;
    /// The install credentials' identifier, or 0 without them.
    std::int64_t InstallId() const { return InstallCredentials ? InstallCredentials->Identifier : 0; }
    /// The player id, or the default one.
    Pid PlayerId() const { return GameAccount ? GameAccount->PlayerId : Pid(); }

    void UpdateToken(const std::optional<Identity::QisToken>& token);
    void SetMetadata(const std::optional<AccountMetadata>& metadata);

    /// The five records by their own equality, and the same metadata entries in any order; no metadata equals only
    /// no metadata.
    bool operator==(const AccountDetails& other) const;
    /// The five records, then the metadata's entries in the order of their keys.
    std::size_t Hash() const;

    std::optional<Identity::InstallCredentials> InstallCredentials;
    std::optional<Identity::GameAccount> GameAccount;
    std::optional<Identity::QisToken> QisToken;
    std::optional<Identity::UserAccount> UserAccount;
    std::optional<Identity::SsoToken> SsoToken;
    /// Free-form data of the game, never interpreted here.
    std::optional<AccountMetadata> Metadata;
};

}  // namespace Qorva::Authentication
