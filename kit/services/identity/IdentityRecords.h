// The records that the identity service is sent and answers with, and the enumerations in them. The account and
// sign-on stores keep the same JSON forms on the device, so ToJson() and Parse() undo each other, except where a
// comment says otherwise.
//
//     const auto created = AccountCreated::Parse(reader);   // nothing for a JSON null
//     Log::Info("account created: {0}", created);            // ToString() leaves every secret out
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "base/time/DateTime.h"
#include "base/types/EnumNames.h"
#include "base/values/OrderedMap.h"
#include "kit/foundation/values/HashCode.h"
#include "kit/json/JsonFragment.h"
#include "kit/json/JsonReader.h"
#include "kit/services/common/session/PlayerIds.h"

namespace Qorva::Identity {

/// The kinds of login. Wire texts: IdentityServiceUtils::ToServiceString() and LoginTypes().
enum class AuthenticationMethod {
    QorvaSso = 0,
    QorvaEmailUnverified = 1,
    QorvaEmailAuthCode = 2,
    QorvaEmailPassword = 3,
    QorvaPhone = 4,
    Facebook = 5,
    AppleGameCenter = 6,
    /// Written as "GPG" but read only as "GG".
    GooglePlayGames = 7,
    /// Written as "ANON" and never read back.
    LegacyAnon = 8,
    SignInWithApple = 9,
    Line = 10,
};

constexpr auto EnumNames(AuthenticationMethod) {
    using enum AuthenticationMethod;
    return base::NameTable<AuthenticationMethod>({{QorvaSso, "QorvaSso"},
                                                  {QorvaEmailUnverified, "QorvaEmailUnverified"},
                                                  {QorvaEmailAuthCode, "QorvaEmailAuthCode"},
                                                  {QorvaEmailPassword, "QorvaEmailPassword"},
                                                  {QorvaPhone, "QorvaPhone"},
                                                  {Facebook, "Facebook"},
                                                  {AppleGameCenter, "AppleGameCenter"},
                                                  {GooglePlayGames, "GooglePlayGames"},
                                                  {LegacyAnon, "LegacyAnon"},
                                                  {SignInWithApple, "SignInWithApple"},
                                                  {Line, "Line"}});
}

/// The logins that answer a security challenge.
enum class SecurityLoginType { QorvaEmailAuth = 0, QorvaEmailPassword = 1, Facebook = 2, Captcha = 3 };

constexpr auto EnumNames(SecurityLoginType) {
    using enum SecurityLoginType;
    return base::NameTable<SecurityLoginType>({{QorvaEmailAuth, "QorvaEmailAuth"},
                                               {QorvaEmailPassword, "QorvaEmailPassword"},
                                               {Facebook, "Facebook"},
                                               {Captcha, "Captcha"}});
}

/// Why an auth code is asked for. Only written.
enum class AuthContext { Create = 0, Recover = 1, SecurityChallenge = 2, ChangeEmail = 3, Verify = 4 };

constexpr auto EnumNames(AuthContext) {
    using enum AuthContext;
    return base::NameTable<AuthContext>({{Create, "Create"},
                                         {Recover, "Recover"},
                                         {SecurityChallenge, "SecurityChallenge"},
                                         {ChangeEmail, "ChangeEmail"},
                                         {Verify, "Verify"}});
}

/// How the player confirms an e-mail address: by typing a code, or by following a link.
enum class VerificationMethod { Code = 0, Link = 1 };

constexpr auto EnumNames(VerificationMethod) {
    return base::NameTable<VerificationMethod>(
        {{VerificationMethod::Code, "Code"}, {VerificationMethod::Link, "Link"}});
}

/// The advertising ids that may go with a new account. Only written.
enum class AdvertisementIdentitifer { Idfa = 0, Idfv = 1, AndroidId = 2, GoogleAdvertisingId = 3 };

constexpr auto EnumNames(AdvertisementIdentitifer) {
    using enum AdvertisementIdentitifer;
    return base::NameTable<AdvertisementIdentitifer>(
        {{Idfa, "Idfa"}, {Idfv, "Idfv"}, {AndroidId, "AndroidId"}, {GoogleAdvertisingId, "GoogleAdvertisingId"}});
}

/// Name to value, in the order given.
using CustomAttributes = base::OrderedMap<std::string, std::string>;
using AdvertisementIdentifiers = base::OrderedMap<AdvertisementIdentitifer, std::string>;
/// The logins that a token was issued for, in the order of their values.
using AuthenticationMethodSet = std::set<AuthenticationMethod>;

// Every record below is a value. Parse() reads the reader's next value: nothing for a JSON null, and for any other
// value that is no object the reader's ParseException. Unknown members are skipped and logged, masked; a member whose
// value cannot be had (a null, an id that is no number) keeps its default. ToString() is ToJson() without the secrets,
// for log lines.

/// What the records that have a JSON form share.
template <typename T>
struct JsonRecord {
    /// Nothing for a null or empty text. Like Parse(JsonReader&), it throws for text that it cannot read.
    static std::optional<T> Parse(std::string_view json);
    JsonFragment ToJson() const;
    /// Without the secrets, and masked, so that it may be logged.
    std::string ToString() const;
    auto operator<=>(const JsonRecord&) const = default;
};

/// A login that the player offers.
struct LoginCredentials : JsonRecord<LoginCredentials> {
    using JsonRecord::Parse;
    static std::optional<LoginCredentials> Parse(JsonReader& reader);
    auto operator<=>(const LoginCredentials&) const = default;
    std::size_t Hash() const { return HashFields(Type, Identifier, Secret); }

    AuthenticationMethod Type{};
    /// An e-mail address, an external user id and the like.
    std::optional<std::string> Identifier;
    /// A password, a code or an external token.
    std::optional<std::string> Secret;
};

/// A login that answers a security challenge.
struct SecurityLoginCredentials : JsonRecord<SecurityLoginCredentials> {
    using JsonRecord::Parse;
    static std::optional<SecurityLoginCredentials> Parse(JsonReader& reader);
    bool operator==(const SecurityLoginCredentials&) const = default;

    SecurityLoginType Type{};
    std::optional<std::string> Identifier;
    std::optional<std::string> Secret;
};

/// What this install proves its game account with.
struct InstallCredentials : JsonRecord<InstallCredentials> {
    using JsonRecord::Parse;
    static std::optional<InstallCredentials> Parse(JsonReader& reader);
    bool operator==(const InstallCredentials&) const = default;
    std::size_t Hash() const { return HashFields(Identifier, Secret); }

    std::int64_t Identifier = 0;
    std::optional<std::string> Secret;
};

/// A session token of the identity service. Dates that lie at most a second apart count as equal.
struct QisToken : JsonRecord<QisToken> {
    using JsonRecord::Parse;
    /// Every field, checked: without a token it fails the precondition "Token" and keeps every default.
    static QisToken Create(std::optional<std::string> token, base::DateTime issuedAt, base::DateTime expiresAt,
                           std::optional<AuthenticationMethodSet> authenticationContexts);
    static std::optional<QisToken> Parse(JsonReader& reader);
    bool operator==(const QisToken& other) const;
    /// Without the dates, which are equal when close; an absent set of methods hashes as an empty one.
    std::size_t Hash() const { return HashFields(Token, AuthenticationContexts); }

    std::optional<std::string> Token;
    base::DateTime IssuedAt;
    base::DateTime ExpiresAt;
    std::optional<AuthenticationMethodSet> AuthenticationContexts;
};

/// The sign-on token that the maker's apps share. Dates that lie at most a second apart count as equal.
struct SsoToken : JsonRecord<SsoToken> {
    using JsonRecord::Parse;
    /// Every field, checked: without a token it fails the precondition "SsoToken" and keeps every default.
    static SsoToken Create(std::optional<std::string> token, base::DateTime issuedAt,
                           std::optional<AuthenticationMethodSet> authenticationContexts);
    static std::optional<SsoToken> Parse(JsonReader& reader);
    bool operator==(const SsoToken& other) const;
    /// Without the date, which is equal when close; an absent set of methods hashes as an empty one.
    std::size_t Hash() const { return HashFields(Token, AuthenticationContexts); }

    std::optional<std::string> Token;
    base::DateTime IssuedAt;
    std::optional<AuthenticationMethodSet> AuthenticationContexts;
};

/// The player's account in one game.
struct GameAccount : JsonRecord<GameAccount> {
    using JsonRecord::Parse;
    /// Every field. Without logins the account has an empty map of them.
    static GameAccount Create(bool active, std::int32_t appId, std::optional<base::OrderedMap<Snid, Qid>> logins,
                              Pid playerId);
    /// Two logins of one Snid make the reading throw.
    static std::optional<GameAccount> Parse(JsonReader& reader);
    bool operator==(const GameAccount&) const = default;
    /// The logins in the order of their Snid.
    std::size_t Hash() const { return HashFields(AppId, PlayerId, Active, Logins); }

    std::int32_t AppId = 0;
    Pid PlayerId;
    bool Active = false;
    std::optional<base::OrderedMap<Snid, Qid>> Logins;
};

struct EmailState : JsonRecord<EmailState> {
    using JsonRecord::Parse;
    static std::optional<EmailState> Parse(JsonReader& reader);
    bool operator==(const EmailState&) const = default;
    std::size_t Hash() const { return HashFields(Id, Verified, MarketingOptIn); }

    /// The address.
    std::optional<std::string> Id;
    bool Verified = false;
    bool MarketingOptIn = false;
};

struct FacebookState : JsonRecord<FacebookState> {
    using JsonRecord::Parse;
    static std::optional<FacebookState> Parse(JsonReader& reader);
    bool operator==(const FacebookState&) const = default;
    std::size_t Hash() const { return HashFields(Verified); }

    bool Verified = false;
};

struct SiwaState : JsonRecord<SiwaState> {
    using JsonRecord::Parse;
    static std::optional<SiwaState> Parse(JsonReader& reader);
    bool operator==(const SiwaState&) const = default;
    std::size_t Hash() const { return HashFields(Verified, Id); }

    bool Verified = false;
    Qorva::Qid Id;
};

/// The account across the maker's games.
struct UserAccount : JsonRecord<UserAccount> {
    using JsonRecord::Parse;
    static std::optional<UserAccount> Parse(JsonReader& reader);
    bool operator==(const UserAccount&) const = default;
    std::size_t Hash() const { return HashFields(Id, Name, Email, Facebook, Siwa); }

    Qorva::Qid Id;
    std::optional<std::string> Name;
    std::optional<EmailState> Email;
    std::optional<FacebookState> Facebook;
    std::optional<SiwaState> Siwa;
};

/// The reply of every call that makes or finds an account for this install.
struct AccountCreated : JsonRecord<AccountCreated> {
    using JsonRecord::Parse;
    static std::optional<AccountCreated> Parse(JsonReader& reader);
    bool operator==(const AccountCreated&) const = default;
    std::size_t Hash() const {
        return HashFields(InstallCredentials, GameAccount, QisToken, UserAccount, SsoToken, VerificationMethod);
    }

    std::optional<Identity::InstallCredentials> InstallCredentials;
    std::optional<Identity::GameAccount> GameAccount;
    std::optional<Identity::QisToken> QisToken;
    std::optional<Identity::UserAccount> UserAccount;
    std::optional<Identity::SsoToken> SsoToken;
    /// Not written by ToJson().
    std::optional<Identity::VerificationMethod> VerificationMethod;
};

/// The reply of attaching, refreshing and confirming an e-mail change.
struct AccountUpdated : JsonRecord<AccountUpdated> {
    using JsonRecord::Parse;
    static std::optional<AccountUpdated> Parse(JsonReader& reader);
    bool operator==(const AccountUpdated&) const = default;
    std::size_t Hash() const { return HashFields(GameAccount, QisToken, UserAccount, SsoToken, VerificationMethod); }

    std::optional<Identity::GameAccount> GameAccount;
    std::optional<Identity::QisToken> QisToken;
    std::optional<Identity::UserAccount> UserAccount;
    std::optional<Identity::SsoToken> SsoToken;
    /// Not written by ToJson().
    std::optional<Identity::VerificationMethod> VerificationMethod;
};

struct AccountInfo : JsonRecord<AccountInfo> {
    using JsonRecord::Parse;
    static std::optional<AccountInfo> Parse(JsonReader& reader);
    bool operator==(const AccountInfo&) const = default;
    std::size_t Hash() const { return HashFields(GameAccount, UserAccount); }

    std::optional<Identity::GameAccount> GameAccount;
    std::optional<Identity::UserAccount> UserAccount;
};

/// A session that the app's own authorisation opened on a player's behalf.
struct AccountImpersonated : JsonRecord<AccountImpersonated> {
    using JsonRecord::Parse;
    static std::optional<AccountImpersonated> Parse(JsonReader& reader);
    bool operator==(const AccountImpersonated&) const = default;
    std::size_t Hash() const { return HashFields(GameAccount, Token); }

    std::optional<Identity::GameAccount> GameAccount;
    std::optional<QisToken> Token;
};

/// The ways in which the player may answer a security challenge. Each option is absent when it is not offered.
struct SecurityChallengeInfo : JsonRecord<SecurityChallengeInfo> {
    using JsonRecord::Parse;
    struct Option {
        static std::optional<Option> Parse(JsonReader& reader);
        bool operator==(const Option&) const = default;

        std::optional<std::string> Id;
        std::optional<std::string> Label;
    };

    static std::optional<SecurityChallengeInfo> Parse(JsonReader& reader);
    /// From {"security_challenge_options": options}, as an error's Detail holds them. Nothing without that member.
    static std::optional<SecurityChallengeInfo> ParseUnwrapping(JsonReader& reader);
    /// The same from text; nothing for a null or empty text. Like Parse(), it throws for text that it cannot read.
    static std::optional<SecurityChallengeInfo> ParseUnwrapping(const std::optional<std::string>& json);
    bool operator==(const SecurityChallengeInfo&) const = default;

    std::optional<Option> FaceboookId;
    std::optional<Option> EmailAuthId;
    std::optional<Option> EmailPasswordId;
    std::optional<Option> Captcha;
};

/// Why an attach was refused: the login belongs to this other game account.
struct AttachConflictDetails {
    static std::optional<AttachConflictDetails> Parse(JsonReader& reader);
    /// From an error's Detail; nothing for a null or empty text. Like Parse(), it throws for text that it cannot read.
    static std::optional<AttachConflictDetails> Parse(const std::optional<std::string>& json);
    bool operator==(const AttachConflictDetails&) const = default;

    Pid RemotePlayerId;
};

/// An account from before the identity service.
struct Draft5Account : JsonRecord<Draft5Account> {
    using JsonRecord::Parse;
    static std::optional<Draft5Account> Parse(JsonReader& reader);
    bool operator==(const Draft5Account&) const = default;
    std::size_t Hash() const { return HashFields(Token, UserId, Id, Password); }

    std::optional<std::string> Token;
    std::optional<std::string> UserId;
    Qorva::Qid Id;
    std::optional<std::string> Password;
};

}  // namespace Qorva::Identity
