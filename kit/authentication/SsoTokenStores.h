// The sign-on tokens that the maker's apps on one device share. The flow sees one singular store holding at most the
// current token; it wraps a multiple store, which is the sign-on plug-in behind the Java bridge, or a no-op store when
// sign-on is switched off.
#pragma once

#include <vector>

#include "kit/authentication/ProtectedPreference.h"
#include "kit/foundation/util/Disposable.h"
#include "kit/foundation/values/HashCode.h"
#include "kit/services/identity/IdentityRecords.h"

namespace Qorva::Authentication {

/// A token and the user account that it belongs to; the account's id names the entry. A value.
struct SsoTokenInfo {
    SsoTokenInfo() = default;
    /// Without either part it fails a precondition, and keeps neither.
    SsoTokenInfo(std::optional<Identity::UserAccount> userAccount, std::optional<Identity::SsoToken> ssoToken);

    /// Nothing for empty text. Throws the reader's ParseException for malformed text.
    static std::optional<SsoTokenInfo> Parse(std::string_view json);
    /// Keys in any order; an unknown one is skipped and logged, masked.
    static std::optional<SsoTokenInfo> Parse(JsonReader& reader);
    /// {"user_account", "sso_token"}, in this order.
    JsonFragment ToJson() const;
    /// ToJson(), masked.
    std::string ToString() const;
    bool operator==(const SsoTokenInfo&) const = default;
    std::size_t Hash() const { return HashFields(UserAccount, SsoToken); }

    std::optional<Identity::UserAccount> UserAccount;
    std::optional<Identity::SsoToken> SsoToken;
};

/// The tokens of every app of the maker. Never throws; failures are logged.
class SsoTokenStoreBase : public Disposable {
public:
    static constexpr std::string_view kTypeName = "Qorva.Authentication.SsoTokenStoreBase";

    virtual std::vector<SsoTokenInfo> Get() const = 0;
    virtual void Save(const std::optional<SsoTokenInfo>& ssoTokenInfo) = 0;
    virtual void Delete(Qid qorvaAccountId) = 0;
    virtual void DeleteAll() = 0;
};

/// The one current token, as the flow sees it.
class SingularSsoTokenStoreBase : public Disposable {
public:
    static constexpr std::string_view kTypeName = "Qorva.Authentication.SingularSsoTokenStoreBase";

    virtual std::optional<SsoTokenInfo> Get() const = 0;
    virtual void Save(const std::optional<SsoTokenInfo>& ssoTokenInfo) = 0;
    virtual void Delete() = 0;
};

/// Owns the store that it wraps, and disposes it.
class SingularSsoTokenStoreWrappingMultiple final : public SingularSsoTokenStoreBase {
public:
    explicit SingularSsoTokenStoreWrappingMultiple(std::shared_ptr<SsoTokenStoreBase> implementation);

    /// The token issued last; of several, the first listed. One without a token ranks as issued earliest.
    std::optional<SsoTokenInfo> Get() const override;
    /// The wrapped store ends with exactly this token.
    void Save(const std::optional<SsoTokenInfo>& ssoTokenInfo) override;
    /// Removes every token of the wrapped store, also those that other apps saved.
    void Delete() override;

private:
    void OnDispose() override;

    std::shared_ptr<SsoTokenStoreBase> _implementation;
};

class SsoTokenStoreNoOp final : public SsoTokenStoreBase {
public:
    std::vector<SsoTokenInfo> Get() const override { return {}; }
    void Save(const std::optional<SsoTokenInfo>&) override {}
    void Delete(Qid) override {}
    void DeleteAll() override {}
};

/// Over the sign-on plug-in. Each call is one synchronous call through the bridge; a failure is logged as "native
/// operation failed during <operation>", and Get() then gives what it read so far. On the caller's thread.
class SsoTokenStoreAndroid final : public SsoTokenStoreBase {
public:
    SsoTokenStoreAndroid();
    ~SsoTokenStoreAndroid() override;

    std::vector<SsoTokenInfo> Get() const override;
    void Save(const std::optional<SsoTokenInfo>& ssoTokenInfo) override;
    void Delete(Qid qorvaAccountId) override;
    void DeleteAll() override;

private:
    void OnDispose() override;

    struct Native;
    std::unique_ptr<Native> _native;
};

/// For platforms without the plug-in: a JSON array under "qorva_sso_tokens_v2_<app id>", sealed like the account
/// store's. Nothing in the kit makes one.
class SsoTokenStorePreferences final : public SsoTokenStoreBase {
public:
    static constexpr std::string_view kDefaultPreferencesKey = "qorva_sso_tokens_v2";

    SsoTokenStorePreferences(std::shared_ptr<PreferencesBase> preferences, const std::string& appId,
                             const std::string& preferencesKey = std::string(kDefaultPreferencesKey));

    /// Empty also for a stored value that cannot be read, which is logged. Writing, DeleteAll() too, sets such a value
    /// aside under the key with "_damaged" appended (a number after it when that is taken), and starts anew.
    std::vector<SsoTokenInfo> Get() const override;
    void Save(const std::optional<SsoTokenInfo>& ssoTokenInfoToSave) override;
    void Delete(Qid qorvaAccountId) override;
    void DeleteAll() override;

private:
    /// The stored tokens, or none after setting an unreadable value aside.
    std::vector<SsoTokenInfo> ReadForRewrite();
    void Store(const std::vector<SsoTokenInfo>& infos);

    std::optional<ProtectedPreference> _value;
};

class SsoTokenStoreFactoryBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Authentication.SsoTokenStoreFactoryBase";

    virtual ~SsoTokenStoreFactoryBase() = default;
    virtual std::shared_ptr<SsoTokenStoreBase> CreateTokenStore(std::shared_ptr<PreferencesBase> preferences,
                                                                const std::string& appId, bool disableSso) = 0;
};

/// The no-op store when sign-on is off, else the plug-in's. The preferences and the app id are not used.
class SsoTokenStoreFactory final : public SsoTokenStoreFactoryBase {
public:
    std::shared_ptr<SsoTokenStoreBase> CreateTokenStore(std::shared_ptr<PreferencesBase> preferences,
                                                        const std::string& appId, bool disableSso) override;
};

}  // namespace Qorva::Authentication
