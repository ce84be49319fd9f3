/*
 * Turns the identity records into JSON and back. Each record's Parse gives ReadRecord a lambda
 * that picks the field by key and returns false for a key it does not know; an overload of Write
 * puts the record's members out again, with the secrets in Stored form and without them in Shown
 * form. JsonRecord at the end joins the two: its Parse starts the record's own reader on a text,
 * and ToJson and ToString run Write in one form each. Nothing ties a key in a reader to the same
 * key in a writer, so a change to one needs a look at the other.
 */
#include "kit/services/identity/IdentityRecords.h"

#include "base/text/Secrets.h"
#include "kit/foundation/checks/Preconditions.h"
#include "kit/foundation/conversion/StringUtil.h"
#include "kit/foundation/util/TimeUtil.h"
#include "kit/services/common/results/ServiceUtils.h"
#include "kit/services/identity/IdentityJson.h"
#include "kit/services/identity/IdentityServiceUtils.h"

namespace Qorva::Identity {
namespace detail {

// ReadRecord relies on this to move past the value; otherwise its next ReadKey would start at that
// value instead of at a key.
void SkipUnknownMember(JsonReader& reader, const JsonString& key, std::string_view recordName) {
    ServiceUtils::SkipUnknownKey(IdentityLog::Instance(), reader, key, recordName);
}

std::optional<std::int64_t> ReadDecimal(JsonReader& reader) {
    // The value is read before it is judged, so the reader has moved on even when the text is no
    // integer: "42" gives 42, "4x" gives nothing.
    const auto text = reader.ReadText();
    return text ? StringUtil::TryParseInvariant<std::int64_t>(*text) : std::nullopt;
}

std::optional<base::DateTime> ReadDate(JsonReader& reader) {
    const auto seconds = ReadDecimal(reader);
    if (!seconds) return std::nullopt;
    // The double holds every whole second up to 2^53 exactly, so the cast loses nothing for real
    // dates.
    return TimeUtil::TimestampToDateTime(static_cast<double>(*seconds));
}

std::string DateText(base::DateTime date) {
    return std::to_string(TimeUtil::DateTimeToTimestamp(date));
}

}  // namespace detail

namespace {

using namespace detail;

// True when the two lie at most one second apart, in either order. Dates are read back as whole
// seconds, so a fraction does not survive the trip through JSON, and an exact comparison would
// tell a token from its own copy. The relation does not chain: 0 s matches 1 s and 1 s matches 2
// s, but 0 s does not match 2 s.
bool SecondApart(base::DateTime a, base::DateTime b) {
    const base::TimeSpan apart = a.ToLocalTime() - b.ToLocalTime();
    return apart <= std::chrono::seconds(1) && apart >= -std::chrono::seconds(1);
}

/// An absent set holds no methods: it is written as an empty array, and so reads back as an empty set.
bool SameMethods(const std::optional<AuthenticationMethodSet>& one,
                 const std::optional<AuthenticationMethodSet>& other) {
    return one.value_or(AuthenticationMethodSet()) == other.value_or(AuthenticationMethodSet());
}

// Reads a list of method names into a set. A value that gives no list gives nothing, while a list
// of nothing but unknown names gives an empty set.
std::optional<AuthenticationMethodSet> ReadContexts(JsonReader& reader, std::string_view recordName) {
    const auto texts = JsonReaderUtils::ParseList(reader, [](JsonReader& element) { return element.ReadText(); });
    if (!texts) return std::nullopt;
    AuthenticationMethodSet contexts;
    for (const auto& text : *texts) {
        // A null element takes the same way as an unknown name: it is logged and dropped, and the
        // rest of the list still counts.
        const AuthenticationMethod* method = text ? IdentityServiceUtils::LoginTypes().Find(*text) : nullptr;
        if (method)
            contexts.insert(*method);
        else
            IdentityLog::Warn("Unknown AuthenticationContext '{0}' in parsing {1}", text, recordName);
    }
    return contexts;
}

// Writes the key and the array even without a set, so a reader finds "auth_context" in every
// token.
void WriteContexts(IJsonWriter& writer, const std::optional<AuthenticationMethodSet>& contexts) {
    writer.ObjectKey("auth_context");
    writer.ArrayBegin();
    if (contexts)
        for (const AuthenticationMethod method : *contexts) writer.Write(IdentityServiceUtils::ToServiceString(method));
    writer.ArrayEnd();
}

// Reads an array of {"sn_id", "qid"} objects into a map. An entry that lacks a usable half is left
// out, but a network named twice is an error.
std::optional<base::OrderedMap<Snid, Qid>> ReadLogins(JsonReader& reader) {
    if (!reader.ReadArrayStart()) return std::nullopt;
    base::OrderedMap<Snid, Qid> logins;
    for (bool more = reader.ReadArrayInitial(); more; more = reader.ReadArrayNext()) {
        // Declared inside the loop so that no entry can inherit a half from the one before it.
        std::optional<Snid> snid;
        std::optional<Qid> qid;
        // The record type is an empty stand-alone value, because the lambda fills the two locals
        // instead. Only whether an object was read at all is taken from the result.
        const auto login =
            ReadRecord<std::monostate>(reader, "AccountGame.Logins", [&](std::monostate&, const JsonString& key) {
                if (key == "sn_id") {
                    const auto value = reader.ReadInt();
                    // A number that no member has is logged and leaves `snid` empty, so the entry
                    // is dropped below. A null takes the same way.
                    if (value && base::FindName(static_cast<Snid>(*value)))
                        snid = static_cast<Snid>(*value);
                    else
                        IdentityLog::Warn("Unknown snid '{0}' in parsing AccountGame.Logins", value);
                } else if (key == "qid") {
                    const Qid id = ReadId<Qid>(reader);
                    // ReadId answers a default id for a bad value, so the test is repeated here to
                    // tell "no id" from a real one.
                    if (id.Value() > 0) qid = id;
                } else {
                    return false;
                }
                return true;
            });
        if (!login || !snid || !qid) continue;
        // Throws rather than choosing one of the two ids. Nothing in this file catches it, so it
        // also ends the parse of the account and of the record around it.
        if (!logins.TryAdd(*snid, *qid))
            throw base::ArgumentException(base::Format("The logins hold Snid {0} twice.", *snid));
    }
    return logins;
}

// What each record writes, in order. Shown leaves the secrets out.

template <typename TLogin>
concept Login = std::same_as<TLogin, LoginCredentials> || std::same_as<TLogin, SecurityLoginCredentials>;

// Serves both kinds of credentials, which have the same fields. An absent identifier or secret
// leaves its key out instead of writing a null.
template <Login TLogin>
void Write(IJsonWriter& writer, const TLogin& login, Form form) {
    writer.ObjectBegin();
    writer.Put("type", IdentityServiceUtils::ToServiceString(login.Type));
    if (login.Identifier) writer.Put("id", *login.Identifier);
    if (login.Secret && form == Form::Stored) writer.Put("secret", *login.Secret);
    writer.ObjectEnd();
}

/// A type that `types` does not know leaves the default.
template <Login TLogin>
std::optional<TLogin> ReadLogin(JsonReader& reader, std::string_view recordName, const auto& types) {
    return ReadRecord<TLogin>(reader, recordName, [&](TLogin& login, const JsonString& key) {
        if (key == "type") {
            const auto text = reader.ReadText();
            // The text is looked up in the caller's table, since the two kinds of credentials know
            // different names. An unknown name is not logged, and the rest of the record is still
            // read.
            const auto* type = text ? types.Find(*text) : nullptr;
            if (type) login.Type = *type;
        } else if (key == "id") {
            login.Identifier = reader.ReadText();
        } else if (key == "secret") {
            login.Secret = reader.ReadText();
        } else {
            return false;
        }
        return true;
    });
}

void Write(IJsonWriter& writer, const InstallCredentials& credentials, Form form) {
    writer.ObjectBegin();
    // Written as text because Parse reads it with ReadDecimal, which expects a text.
    writer.Put("id", std::to_string(credentials.Identifier));
    if (form == Form::Stored) writer.Put("secret", credentials.Secret);
    writer.ObjectEnd();
}

// The shown form still tells the dates and the methods, so a log can say which token it was
// without holding the token itself.
void Write(IJsonWriter& writer, const QisToken& token, Form form) {
    writer.ObjectBegin();
    if (form == Form::Stored) writer.Put("token", token.Token);
    writer.Put("issued_at", DateText(token.IssuedAt));
    writer.Put("expires_at", DateText(token.ExpiresAt));
    WriteContexts(writer, token.AuthenticationContexts);
    writer.ObjectEnd();
}

void Write(IJsonWriter& writer, const SsoToken& token, Form form) {
    writer.ObjectBegin();
    if (form == Form::Stored) writer.Put("token", token.Token);
    writer.Put("issued_at", DateText(token.IssuedAt));
    WriteContexts(writer, token.AuthenticationContexts);
    writer.ObjectEnd();
}

// The form has no name here because this record holds no secret. The parameter must stay all the
// same: PutIfPresent and JsonRecord call every overload with the same three arguments.
void Write(IJsonWriter& writer, const GameAccount& account, Form) {
    writer.ObjectBegin();
    writer.Put("app_id", account.AppId);
    writer.Put("player_id", account.PlayerId.ToString());
    writer.Put("active", account.Active);
    // Absent logins leave the key out, while an empty map writes an empty array. Parse keeps the
    // same difference.
    if (account.Logins) {
        writer.ObjectKey("logins");
        writer.ArrayBegin();
        for (const auto& [snid, qid] : *account.Logins) {
            writer.ObjectBegin();
            // The network goes out as a number and the player's id as text, matching ReadInt and
            // ReadId in ReadLogins.
            writer.Put("sn_id", base::ToUnderlying(snid));
            writer.Put("qid", qid.ToString());
            writer.ObjectEnd();
        }
        writer.ArrayEnd();
    }
    writer.ObjectEnd();
}

void Write(IJsonWriter& writer, const EmailState& email, Form) {
    writer.ObjectBegin();
    writer.Put("id", email.Id);
    writer.Put("verified", email.Verified);
    writer.Put("marketing_opt_in", email.MarketingOptIn);
    writer.ObjectEnd();
}

void Write(IJsonWriter& writer, const FacebookState& facebook, Form) {
    writer.ObjectBegin();
    writer.Put("verified", facebook.Verified);
    writer.ObjectEnd();
}

void Write(IJsonWriter& writer, const SiwaState& siwa, Form) {
    writer.ObjectBegin();
    writer.Put("qid", siwa.Id.ToString());
    writer.Put("verified", siwa.Verified);
    writer.ObjectEnd();
}

// Nested records are written before they are defined below.
void Write(IJsonWriter& writer, const UserAccount& account, Form form);
// Has to stand above PutIfPresent. That template finds only the overloads declared before it: the
// records belong to the enclosing namespace, and argument-dependent lookup does not search this
// unnamed one. The overload of a new nested record must be declared up here too.
void Write(IJsonWriter& writer, const SecurityChallengeInfo::Option& option, Form form);

// Leaves out the key together with the record, so no null is written. The form is handed on, which
// is how a secret deep inside a nested record stays out of the shown text.
template <typename T>
void PutIfPresent(IJsonWriter& writer, std::string_view key, const std::optional<T>& record, Form form) {
    if (!record) return;
    writer.ObjectKey(key);
    Write(writer, *record, form);
}

void Write(IJsonWriter& writer, const UserAccount& account, Form form) {
    writer.ObjectBegin();
    writer.Put("id", account.Id.ToString());
    writer.Put("name", account.Name);
    PutIfPresent(writer, "email", account.Email, form);
    PutIfPresent(writer, "facebook", account.Facebook, form);
    PutIfPresent(writer, "siwa", account.Siwa, form);
    writer.ObjectEnd();
}

// Has no secrets of its own, yet must pass the form on, since the credentials and both tokens
// inside it have some.
void Write(IJsonWriter& writer, const AccountCreated& account, Form form) {
    writer.ObjectBegin();
    PutIfPresent(writer, "install_credentials", account.InstallCredentials, form);
    PutIfPresent(writer, "game_account", account.GameAccount, form);
    PutIfPresent(writer, "qis_token", account.QisToken, form);
    PutIfPresent(writer, "user_account", account.UserAccount, form);
    PutIfPresent(writer, "sso_token", account.SsoToken, form);
    writer.ObjectEnd();
}

void Write(IJsonWriter& writer, const AccountUpdated& account, Form form) {
    writer.ObjectBegin();
    PutIfPresent(writer, "game_account", account.GameAccount, form);
    PutIfPresent(writer, "qis_token", account.QisToken, form);
    PutIfPresent(writer, "user_account", account.UserAccount, form);
    PutIfPresent(writer, "sso_token", account.SsoToken, form);
    writer.ObjectEnd();
}

void Write(IJsonWriter& writer, const AccountInfo& account, Form form) {
    writer.ObjectBegin();
    PutIfPresent(writer, "game_account", account.GameAccount, form);
    PutIfPresent(writer, "user_account", account.UserAccount, form);
    writer.ObjectEnd();
}

void Write(IJsonWriter& writer, const AccountImpersonated& account, Form form) {
    writer.ObjectBegin();
    PutIfPresent(writer, "account", account.GameAccount, form);
    // "token" is a whole nested object here and not the secret text, so it is written in both
    // forms. The overload for QisToken then leaves out the secret inside it.
    PutIfPresent(writer, "token", account.Token, form);
    writer.ObjectEnd();
}

void Write(IJsonWriter& writer, const SecurityChallengeInfo::Option& option, Form) {
    writer.ObjectBegin();
    if (option.Id) writer.Put("id", *option.Id);
    if (option.Label) writer.Put("label", *option.Label);
    writer.ObjectEnd();
}

// The keys differ from the field names, so they must be changed together with those in Parse
// below.
void Write(IJsonWriter& writer, const SecurityChallengeInfo& info, Form form) {
    writer.ObjectBegin();
    PutIfPresent(writer, "facebook", info.FaceboookId, form);
    PutIfPresent(writer, "email_authcode", info.EmailAuthId, form);
    PutIfPresent(writer, "email_password", info.EmailPasswordId, form);
    PutIfPresent(writer, "captcha", info.Captcha, form);
    writer.ObjectEnd();
}

void Write(IJsonWriter& writer, const Draft5Account& account, Form form) {
    writer.ObjectBegin();
    if (form == Form::Stored) writer.Put("token", account.Token);
    writer.Put("userId", account.UserId);
    // A JSON number, unlike the ids of the other records, which are texts. Parse reads it with
    // ReadLong to match.
    writer.Put("qid", account.Id.Value());
    if (form == Form::Stored) writer.Put("password", account.Password);
    writer.ObjectEnd();
}

}  // namespace

std::optional<LoginCredentials> LoginCredentials::Parse(JsonReader& reader) {
    return ReadLogin<LoginCredentials>(reader, "LoginCredentials", IdentityServiceUtils::LoginTypes());
}

// Same reader as for LoginCredentials but with another table, so a type name that only one table
// holds sets the type only there.
std::optional<SecurityLoginCredentials> SecurityLoginCredentials::Parse(JsonReader& reader) {
    return ReadLogin<SecurityLoginCredentials>(reader, "SecurityLoginCredentials",
                                               IdentityServiceUtils::SecurityChallengeLoginTypes());
}

std::optional<InstallCredentials> InstallCredentials::Parse(JsonReader& reader) {
    return ReadRecord<InstallCredentials>(reader, "InstallCredentials", [&](auto& credentials, const JsonString& key) {
        // ReadDecimal and not ReadId, so zero and negative numbers are kept as well. A null or a
        // text that is no integer leaves the identifier at its default.
        if (key == "id")
            Assign(credentials.Identifier, ReadDecimal(reader));
        else if (key == "secret")
            credentials.Secret = reader.ReadText();
        else
            return false;
        return true;
    });
}

// Without a token text the other arguments are dropped too and a default token comes back, so a
// caller never gets dates that belong to no token.
QisToken QisToken::Create(std::optional<std::string> token, base::DateTime issuedAt, base::DateTime expiresAt,
                          std::optional<AuthenticationMethodSet> authenticationContexts) {
    if (!Preconditions::NotNull(token, "Token")) return {};
    QisToken created;
    created.Token = std::move(token);
    created.IssuedAt = issuedAt;
    created.ExpiresAt = expiresAt;
    created.AuthenticationContexts = std::move(authenticationContexts);
    return created;
}

// No member is required: an empty object gives a default token, and only a value that is no object
// gives nothing. A caller that needs the token text has to look for it.
std::optional<QisToken> QisToken::Parse(JsonReader& reader) {
    return ReadRecord<QisToken>(reader, "QisToken", [&](auto& token, const JsonString& key) {
        // Assign keeps the default date when the text cannot be read, whereas the token and the
        // methods are overwritten even with nothing. "issued_at": "90" is a minute and a half
        // after the start of 1970, UTC.
        if (key == "token")
            token.Token = reader.ReadText();
        else if (key == "issued_at")
            Assign(token.IssuedAt, ReadDate(reader));
        else if (key == "expires_at")
            Assign(token.ExpiresAt, ReadDate(reader));
        else if (key == "auth_context")
            token.AuthenticationContexts = ReadContexts(reader, "QisToken");
        else
            return false;
        return true;
    });
}

// The texts must match exactly. The dates may differ by a second, and an absent set of methods
// equals an empty one, so a token equals its copy read back from ToJson.
bool QisToken::operator==(const QisToken& other) const {
    return Token == other.Token && SameMethods(AuthenticationContexts, other.AuthenticationContexts) &&
           SecondApart(IssuedAt, other.IssuedAt) && SecondApart(ExpiresAt, other.ExpiresAt);
}

// Refuses a missing text in the same way as QisToken::Create, with a default token.
SsoToken SsoToken::Create(std::optional<std::string> token, base::DateTime issuedAt,
                          std::optional<AuthenticationMethodSet> authenticationContexts) {
    if (!Preconditions::NotNull(token, "SsoToken")) return {};
    SsoToken created;
    created.Token = std::move(token);
    created.IssuedAt = issuedAt;
    created.AuthenticationContexts = std::move(authenticationContexts);
    return created;
}

std::optional<SsoToken> SsoToken::Parse(JsonReader& reader) {
    // This token has no expiry, so an "expires_at" member would be skipped and logged like any
    // unknown one.
    return ReadRecord<SsoToken>(reader, "SsoToken", [&](auto& token, const JsonString& key) {
        if (key == "token")
            token.Token = reader.ReadText();
        else if (key == "issued_at")
            Assign(token.IssuedAt, ReadDate(reader));
        else if (key == "auth_context")
            token.AuthenticationContexts = ReadContexts(reader, "SsoToken");
        else
            return false;
        return true;
    });
}

// Compares with the same tolerance as QisToken, for the one date that there is.
bool SsoToken::operator==(const SsoToken& other) const {
    return Token == other.Token && SameMethods(AuthenticationContexts, other.AuthenticationContexts) &&
           SecondApart(IssuedAt, other.IssuedAt);
}

GameAccount GameAccount::Create(bool active, std::int32_t appId, std::optional<base::OrderedMap<Snid, Qid>> logins,
                                Pid playerId) {
    GameAccount created;
    created.AppId = appId;
    created.PlayerId = playerId;
    created.Active = active;
    // A created account always has a map, so it writes "logins" even when there are none. A parsed
    // account without that key has no map and writes none.
    created.Logins = std::move(logins).value_or(base::OrderedMap<Snid, Qid>());
    return created;
}

std::optional<GameAccount> GameAccount::Parse(JsonReader& reader) {
    return ReadRecord<GameAccount>(reader, "AccountGame", [&](auto& account, const JsonString& key) {
        // A number or flag that cannot be read keeps the default. The player id is different:
        // ReadId always answers, so a bad text sets it to the default id.
        if (key == "app_id")
            Assign(account.AppId, reader.ReadInt());
        else if (key == "player_id")
            account.PlayerId = ReadId<Pid>(reader);
        else if (key == "active")
            Assign(account.Active, reader.ReadBool());
        else if (key == "logins")
            account.Logins = ReadLogins(reader);
        else
            return false;
        return true;
    });
}

std::optional<EmailState> EmailState::Parse(JsonReader& reader) {
    return ReadRecord<EmailState>(reader, "EmailState", [&](auto& email, const JsonString& key) {
        if (key == "id")
            email.Id = reader.ReadText();
        else if (key == "verified")
            Assign(email.Verified, reader.ReadBool());
        else if (key == "marketing_opt_in")
            Assign(email.MarketingOptIn, reader.ReadBool());
        else
            return false;
        return true;
    });
}

std::optional<FacebookState> FacebookState::Parse(JsonReader& reader) {
    return ReadRecord<FacebookState>(reader, "FacebookState", [&](auto& facebook, const JsonString& key) {
        // "connected" has a branch of its own only to be read past: its value is not kept, and the
        // branch keeps it from being logged as an unknown member.
        if (key == "verified")
            Assign(facebook.Verified, reader.ReadBool());
        else if (key == "connected")
            reader.IgnoreObject();
        else
            return false;
        return true;
    });
}

std::optional<SiwaState> SiwaState::Parse(JsonReader& reader) {
    return ReadRecord<SiwaState>(reader, "SiwaState", [&](auto& siwa, const JsonString& key) {
        // Zero, a negative number or a text that is no integer all end as the default id, so a
        // reader of this field cannot tell them apart.
        if (key == "qid")
            siwa.Id = ReadId<Qid>(reader);
        else if (key == "verified")
            Assign(siwa.Verified, reader.ReadBool());
        else
            return false;
        return true;
    });
}

std::optional<UserAccount> UserAccount::Parse(JsonReader& reader) {
    return ReadRecord<UserAccount>(reader, "UserAccount", [&](auto& account, const JsonString& key) {
        // Each nested Parse uses the same reader and must leave it behind its own object, or the
        // next key of this one would be misread. A nested value that is no object leaves that part
        // absent.
        if (key == "id")
            account.Id = ReadId<Qid>(reader);
        else if (key == "name")
            account.Name = reader.ReadText();
        else if (key == "email")
            account.Email = EmailState::Parse(reader);
        else if (key == "facebook")
            account.Facebook = FacebookState::Parse(reader);
        else if (key == "siwa")
            account.Siwa = SiwaState::Parse(reader);
        else
            return false;
        return true;
    });
}

namespace {

/// The members that AccountCreated and AccountUpdated share.
bool ReadAccountMember(auto& account, JsonReader& reader, const JsonString& key) {
    // The parameter is generic because the two records share these field names but no type that
    // declares them here. A false goes back to ReadRecord, which then skips the value, so no
    // branch may read anything before returning false.
    if (key == "game_account") {
        account.GameAccount = GameAccount::Parse(reader);
    } else if (key == "qis_token") {
        account.QisToken = QisToken::Parse(reader);
    } else if (key == "user_account") {
        account.UserAccount = UserAccount::Parse(reader);
    } else if (key == "sso_token") {
        account.SsoToken = SsoToken::Parse(reader);
    } else if (key == "verification_method") {
        // Any text names a method; a null names none, and then there is nothing to verify.
        if (const auto text = reader.ReadText())
            account.VerificationMethod = IdentityServiceUtils::StringToVerificationMethod(text);
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::optional<AccountCreated> AccountCreated::Parse(JsonReader& reader) {
    return ReadRecord<AccountCreated>(reader, "AccountCreated", [&](auto& account, const JsonString& key) {
        // Takes out the one member that only a created account has and leaves the others to the
        // shared reader.
        if (key != "install_credentials") return ReadAccountMember(account, reader, key);
        account.InstallCredentials = InstallCredentials::Parse(reader);
        return true;
    });
}

std::optional<AccountUpdated> AccountUpdated::Parse(JsonReader& reader) {
    return ReadRecord<AccountUpdated>(reader, "AccountUpdated", [&](auto& account, const JsonString& key) {
        // Without a branch for "install_credentials", an update that holds them has them skipped
        // and logged.
        return ReadAccountMember(account, reader, key);
    });
}

std::optional<AccountInfo> AccountInfo::Parse(JsonReader& reader) {
    return ReadRecord<AccountInfo>(reader, "AccountInfo", [&](auto& account, const JsonString& key) {
        // Only these two parts are read. A token in the same object would be skipped as unknown.
        if (key == "game_account")
            account.GameAccount = GameAccount::Parse(reader);
        else if (key == "user_account")
            account.UserAccount = UserAccount::Parse(reader);
        else
            return false;
        return true;
    });
}

std::optional<AccountImpersonated> AccountImpersonated::Parse(JsonReader& reader) {
    return ReadRecord<AccountImpersonated>(reader, "AccountImpersonated", [&](auto& account, const JsonString& key) {
        // The keys are shorter than in the other account records, but the values are the same
        // kinds of objects and go through the same parsers.
        if (key == "account")
            account.GameAccount = GameAccount::Parse(reader);
        else if (key == "token")
            account.Token = QisToken::Parse(reader);
        else
            return false;
        return true;
    });
}

std::optional<SecurityChallengeInfo::Option> SecurityChallengeInfo::Option::Parse(JsonReader& reader) {
    // An option without an id or a label is still an option: both fields just stay empty, and
    // Write leaves their keys out.
    return ReadRecord<Option>(reader, "SecurityChallengeInfo.Option", [&](auto& option, const JsonString& key) {
        if (key == "id")
            option.Id = reader.ReadText();
        else if (key == "label")
            option.Label = reader.ReadText();
        else
            return false;
        return true;
    });
}

std::optional<SecurityChallengeInfo> SecurityChallengeInfo::Parse(JsonReader& reader) {
    return ReadRecord<SecurityChallengeInfo>(reader, "SecurityChallengeInfo", [&](auto& info, const JsonString& key) {
        // Each way to pass the challenge has its own key, and a missing key leaves that way
        // absent. The presence of an option is thus the sign that it is offered, even when it is
        // an empty object.
        if (key == "facebook")
            info.FaceboookId = Option::Parse(reader);
        else if (key == "email_authcode")
            info.EmailAuthId = Option::Parse(reader);
        else if (key == "email_password")
            info.EmailPasswordId = Option::Parse(reader);
        else if (key == "captcha")
            info.Captcha = Option::Parse(reader);
        else
            return false;
        return true;
    });
}

// Reads the options out of an object around them: {"security_challenge_options": {"captcha":
// {"id": "7"}}} gives info whose captcha has the id 7.
std::optional<SecurityChallengeInfo> SecurityChallengeInfo::ParseUnwrapping(JsonReader& reader) {
    std::optional<SecurityChallengeInfo> options;
    // The result is dropped on purpose, since the lambda puts what it finds into `options`. A
    // value that is no object, or one without the key, leaves that empty.
    ReadRecord<std::monostate>(reader, "SecurityChallengeInfo wrapper", [&](std::monostate&, const JsonString& key) {
        if (key != "security_challenge_options") return false;
        options = Parse(reader);
        return true;
    });
    return options;
}

std::optional<SecurityChallengeInfo> SecurityChallengeInfo::ParseUnwrapping(const std::optional<std::string>& json) {
    // No text and an empty text both mean that there are no details, and no reader is started on
    // them.
    if (!json || json->empty()) return std::nullopt;
    JsonReader reader{*json};
    return ParseUnwrapping(reader);
}

std::optional<AttachConflictDetails> AttachConflictDetails::Parse(JsonReader& reader) {
    return ReadRecord<AttachConflictDetails>(reader, "AttachConflictDetails",
                                             [&](auto& details, const JsonString& key) {
                                                 // Other members are skipped and logged. A
                                                 // "game_account_id" that is not above 0 gives the
                                                 // default id, so the details can exist without
                                                 // naming a player.
                                                 if (key != "game_account_id") return false;
                                                 details.RemotePlayerId = ReadId<Pid>(reader);
                                                 return true;
                                             });
}

std::optional<AttachConflictDetails> AttachConflictDetails::Parse(const std::optional<std::string>& json) {
    // As in ParseUnwrapping, nothing to read gives nothing. The call below takes the overload for
    // a reader, so it does not come back here.
    if (!json || json->empty()) return std::nullopt;
    JsonReader reader{*json};
    return Parse(reader);
}

std::optional<Draft5Account> Draft5Account::Parse(JsonReader& reader) {
    return ReadRecord<Draft5Account>(reader, "Draft5Account", [&](auto& account, const JsonString& key) {
        if (key == "token") {
            account.Token = reader.ReadText();
        } else if (key == "userId") {
            account.UserId = reader.ReadText();
        } else if (key == "qid") {
            const auto id = reader.ReadLong();
            // Applies the rule of ReadId to a plain number: 0, a negative number and null leave
            // the default id.
            if (id && *id > 0) account.Id = Qid(*id);
        } else if (key == "password") {
            account.Password = reader.ReadText();
        } else {
            return false;
        }
        return true;
    });
}

template <typename T>
std::optional<T> JsonRecord<T>::Parse(std::string_view json) {
    if (json.empty()) return std::nullopt;
    JsonReader reader{std::string(json)};
    // With a reader as the argument this is the record's own Parse, so T has to declare that
    // overload.
    return T::Parse(reader);
}

template <typename T>
JsonFragment JsonRecord<T>::ToJson() const {
    JsonFragment fragment;
    // The cast holds only because each record derives from JsonRecord of itself. The text contains
    // the secrets, so it is meant for storage; for a log use ToString.
    Write(fragment, static_cast<const T&>(*this), Form::Stored);
    return fragment;
}

/// The secrets are left out, and the masker hides whatever else looks like one.
template <typename T>
std::string JsonRecord<T>::ToString() const {
    JsonFragment fragment;
    // Unqualified lookup finds the overloads of Write that stand above these templates, so they
    // have to stay below the last one.
    Write(fragment, static_cast<const T&>(*this), Form::Shown);
    return base::MaskSecrets(fragment.Text());
}

// The bodies of these templates are in this source file, so other files can link only against the
// instantiations listed here. A new record that derives from JsonRecord needs its own line, or its
// Parse, ToJson and ToString stay undefined at link time.
template struct JsonRecord<LoginCredentials>;
template struct JsonRecord<SecurityLoginCredentials>;
template struct JsonRecord<InstallCredentials>;
template struct JsonRecord<QisToken>;
template struct JsonRecord<SsoToken>;
template struct JsonRecord<GameAccount>;
template struct JsonRecord<EmailState>;
template struct JsonRecord<FacebookState>;
template struct JsonRecord<SiwaState>;
template struct JsonRecord<UserAccount>;
template struct JsonRecord<AccountCreated>;
template struct JsonRecord<AccountUpdated>;
template struct JsonRecord<AccountInfo>;
template struct JsonRecord<AccountImpersonated>;
template struct JsonRecord<SecurityChallengeInfo>;
template struct JsonRecord<Draft5Account>;

}  // namespace Qorva::Identity
