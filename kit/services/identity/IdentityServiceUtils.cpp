/*
 * Translates between the identity enumerations and the texts that the service uses for them. Small
 * constant arrays pair values with texts; writing scans an array by value through TextOf, and
 * reading uses maps keyed by text, two of which are built from those same arrays. A new row in a
 * shared array therefore changes both directions. The error codes have a map of their own, which
 * is also searched backwards when an error is written. Values without a text are logged and
 * replaced by a fallback instead of failing the call.
 */
#include "kit/services/identity/IdentityServiceUtils.h"

#include "kit/services/identity/IdentityJson.h"

namespace Qorva::Identity::IdentityServiceUtils {
namespace {

using detail::UtilsLog;
using enum IdentityServiceErrorCategory;

// One row of a table. The text is a view of a string literal, which lives as long as the program,
// so the tables can be constexpr and nothing needs freeing.
template <typename TEnum>
struct WireText {
    TEnum value;
    std::string_view text;
};

// Written as they stand by ToServiceString, but read back with two differences that LoginTypes()
// makes: GooglePlayGames goes out as "GPG" and is recognised as "GG", and "ANON" is not recognised
// at all. Changing a text here changes requests and, apart from those two rows, lookups too.
constexpr WireText<AuthenticationMethod> kMethodTexts[] = {
    {AuthenticationMethod::QorvaSso, "SSO"},
    {AuthenticationMethod::QorvaEmailUnverified, "EMAIL_UNVERIFIED"},
    {AuthenticationMethod::QorvaEmailAuthCode, "EMAIL_AUTHCODE"},
    {AuthenticationMethod::QorvaEmailPassword, "EMAIL_PASSWORD"},
    {AuthenticationMethod::QorvaPhone, "PHONE"},
    {AuthenticationMethod::Facebook, "FB"},
    {AuthenticationMethod::AppleGameCenter, "AGC"},
    {AuthenticationMethod::GooglePlayGames, "GPG"},
    {AuthenticationMethod::LegacyAnon, "ANON"},
    {AuthenticationMethod::SignInWithApple, "SIWA"},
    {AuthenticationMethod::Line, "LINE"},
};

// Serves both directions without exceptions, so each text must stay unique:
// SecurityChallengeLoginTypes() uses it as the key.
constexpr WireText<SecurityLoginType> kSecurityTexts[] = {
    {SecurityLoginType::QorvaEmailAuth, "EMAIL_AUTHCODE"},
    {SecurityLoginType::QorvaEmailPassword, "EMAIL_PASSWORD"},
    {SecurityLoginType::Facebook, "FB"},
    {SecurityLoginType::Captcha, "CAPTCHA"},
};

// Used for writing only; no map is built from it.
constexpr WireText<AdvertisementIdentitifer> kAdvertisingTexts[] = {
    {AdvertisementIdentitifer::Idfa, "idfa"},
    {AdvertisementIdentitifer::Idfv, "idfv"},
    {AdvertisementIdentitifer::AndroidId, "android_id"},
    {AdvertisementIdentitifer::GoogleAdvertisingId, "goog_adv_id"},
};

// Also for writing only. A context added to the enumeration needs a row here, or it is sent as
// "SECURITY_CHALLENGE".
constexpr WireText<AuthContext> kContextTexts[] = {
    {AuthContext::Create, "CREATE"},
    {AuthContext::Recover, "RECOVER"},
    {AuthContext::SecurityChallenge, "SECURITY_CHALLENGE"},
    {AuthContext::ChangeEmail, "CHANGE_EMAIL"},
    {AuthContext::Verify, "VERIFY"},
};

// Scans from the top and returns a copy of the first matching text. Nothing means that the value
// has no row, which leaves the choice of a fallback to the caller. The tables are short enough for
// a linear search.
template <typename TEnum, std::size_t N>
std::optional<std::string> TextOf(const WireText<TEnum> (&texts)[N], TEnum value) {
    for (const auto& entry : texts)
        if (entry.value == value) return std::string(entry.text);
    return std::nullopt;
}

// Shared by the three ToServiceString overloads. The table and the value must be of the same
// enumeration, or the call to TextOf does not compile. The type name serves only the log line.
// Callers cannot tell a missing row from the result except by its being empty.
template <typename TEnum>
std::string ServiceStringOrEmpty(const auto& texts, TEnum value, std::string_view typeName) {
    if (auto text = TextOf(texts, value)) return *text;
    UtilsLog::Error("Unknown {0} {1}, returning empty string", typeName, value);
    return {};
}

}  // namespace

std::string ToServiceString(AdvertisementIdentitifer identifier) {
    return ServiceStringOrEmpty(kAdvertisingTexts, identifier, "AdvertisementIdentitifer");
}

std::string ToServiceString(AuthenticationMethod method) {
    return ServiceStringOrEmpty(kMethodTexts, method, "AuthenticationMethod");
}

std::string ToServiceString(SecurityLoginType type) {
    return ServiceStringOrEmpty(kSecurityTexts, type, "SecurityLoginType");
}

// Does not use ServiceStringOrEmpty, because its fallback is a real context and not an empty text.
std::string AuthContextToString(AuthContext context) {
    if (auto text = TextOf(kContextTexts, context)) return *text;
    UtilsLog::Error("Unknown AuthenticationContext {0}, returning SECURITY_CHALLENGE", context);
    return "SECURITY_CHALLENGE";
}

std::string VerificationMethodToString(VerificationMethod method) {
    if (method == VerificationMethod::Link) return "link";
    // Code and unknown values both end at "code"; only the unknown ones are logged on the way.
    if (method != VerificationMethod::Code)
        UtilsLog::Error("Unknown VerificationMethod {0}, returning {1}", method, "code");
    return "code";
}

// An absent text equals neither literal, so it takes the same path as an unknown one: an error is
// logged and Code is returned. The comparison is exact, so "Link" with a capital also gives Code.
VerificationMethod StringToVerificationMethod(const std::optional<std::string>& text) {
    if (text == "code") return VerificationMethod::Code;
    if (text == "link") return VerificationMethod::Link;
    UtilsLog::Error("Unknown JSON string {0} for VerificationMethod, returning {1}", text, kDefaultVerificationMethod);
    return kDefaultVerificationMethod;
}

// Several methods share a Snid, so the method cannot be recovered from the result: QorvaPhone and
// QorvaEmailPassword both give QorvaLogin.
Snid ToSnid(AuthenticationMethod method) {
    switch (method) {
        case AuthenticationMethod::QorvaSso:
        case AuthenticationMethod::QorvaEmailUnverified:
        case AuthenticationMethod::QorvaEmailAuthCode:
        case AuthenticationMethod::QorvaEmailPassword:
        case AuthenticationMethod::QorvaPhone: return Snid::QorvaLogin;
        case AuthenticationMethod::Facebook: return Snid::Facebook;
        case AuthenticationMethod::AppleGameCenter: return Snid::AppleGameCenter;
        case AuthenticationMethod::GooglePlayGames: return Snid::GoogleGames;
        case AuthenticationMethod::Line: return Snid::Line;
        // These two leave the switch and reach the error below, as does a value outside the
        // enumeration. They still get QorvaLogin, but with a log entry, unlike the five methods at
        // the top, which get it silently.
        case AuthenticationMethod::LegacyAnon:
        case AuthenticationMethod::SignInWithApple: break;
    }
    UtilsLog::Error("Unknown AuthenticationMethod {0}, returning Snid.QorvaLogin", method);
    return Snid::QorvaLogin;
}

const base::OrderedMap<std::string, AuthenticationMethod>& LoginTypes() {
    // A local static is initialised on first use, and the language makes concurrent first calls
    // wait for it. Later calls return the same map, so callers may keep the reference.
    static const base::OrderedMap<std::string, AuthenticationMethod> kTable = [] {
        base::OrderedMap<std::string, AuthenticationMethod> table;
        // Inverts kMethodTexts. Of its eleven rows ten are kept: LegacyAnon is left out, and
        // GooglePlayGames is entered under "GG", so looking up "GPG" or "ANON" finds nothing.
        for (const auto& [method, text] : kMethodTexts)
            if (method != AuthenticationMethod::LegacyAnon)
                table.Set(method == AuthenticationMethod::GooglePlayGames ? "GG" : std::string(text), method);
        return table;
    }();
    return kTable;
}

const base::OrderedMap<std::string, SecurityLoginType>& SecurityChallengeLoginTypes() {
    static const base::OrderedMap<std::string, SecurityLoginType> kTable = [] {
        base::OrderedMap<std::string, SecurityLoginType> table;
        // A plain inversion: "FB" gives SecurityLoginType::Facebook here, while the same text in
        // LoginTypes() gives AuthenticationMethod::Facebook.
        for (const auto& [type, text] : kSecurityTexts) table.Set(std::string(text), type);
        return table;
    }();
    return kTable;
}

// Many texts may give one category, but only the first row of a category is used for writing.
// ServerInternal is thus written as "qis.server.internalError", though "qis.server.mysqlError" is
// read as the same category. Append a further text for an existing category below its present
// rows, or the written text changes. Categories without a row, such as NoConnection or
// MissingPassword, are never the result of a lookup here and are written as "unknown".
const base::OrderedMap<std::string, IdentityServiceErrorCategory>& IdentityServiceErrors() {
    static const base::OrderedMap<std::string, IdentityServiceErrorCategory> kTable{
        {"qis.request.invalidAppId", InvalidAppId},
        {"qis.auth.malformed", AuthMalformed},
        {"qis.auth.extLoginNotAttached", ExternalLoginNotAttached},
        {"qis.auth.accountSecure", Secure},
        {"qis.auth.invalidExtToken", InvalidExtToken},
        {"qis.auth.codeInvalid", InvalidAuthCode},
        {"qis.gdpr.account.accountNotFound", NotFound},
        {"qis.account.accountNotFound", NotFound},
        {"qis.qoa.accountNotFound", NotFound},
        {"qis.auth.accountInactive", Inactive},
        {"qis.account.extLoginAttachedToDifferentAccount", ExtLoginAttachedToDifferentAccount},
        {"qis.account.sameProviderExtLoginAlreadyAttached", AuthMethodAlreadyAttached},
        {"qis.userAccount.emailAlreadyAttached", AuthMethodAlreadyAttached},
        {"qis.userAccount.facebookAlreadyAttached", AuthMethodAlreadyAttached},
        {"qis.userAccount.siwaAlreadyAttached", AuthMethodAlreadyAttached},
        {"qis.server.internalError", ServerInternal},
        {"qis.request.malformed", MalformedRequest},
        {"qis.auth.securityChallenge", SecurityChallenge},
        {"qis.qoa.loginAttachedToDifferentUserAccount", LoginAttachedToDifferentUserAccount},
        {"qis.migration.failed", MigrationFailed},
        {"qis.userAccount.invalidEmailAddress", InvalidEmailAddress},
        {"qis.auth.invalidToken", InvalidAuthToken},
        {"qis.qoa.exists", AccountAlreadyExists},
        {"qis.userAccount.emailUpdateRequestExpired", EmailUpdateRequestExpired},
        {"qis.auth.invalidCaptcha", InvalidCaptcha},
        {"qis.request.denied", RequestDenied},
        {"qis.auth.invalidAccountCredentials", InvalidInstallCredentials},
        {"qis.server.externalServiceFailure", ExternalServiceFailure},
        {"qis.userAccount.emailAlreadyVerified", AlreadyVerified},
        {"qis.auth.expiredExtToken", ExpiredExtToken},
        {"qis.auth.accessDenied", AccessDenied},
        {"qis.auth.accountAnon", AnonymousAccount},
        {"qis.account.fbMappingNotFound", FbMappingNotFound},
        // The next rows do not give the categories that their names suggest; the flows expect them so.
        {"qis.account.extLoginNotConnected", AlreadyVerified},
        {"qis.account.exists", AccountAlreadyExists},
        {"qis.qoa.accountNotAttached", AccountNotAttached},
        {"qis.extLoginQid.invalid", InvalidExtLoginQid},
        {"qis.adv.metadata.invalid", InvalidAdvertisingMetadata},
        {"qis.sso.invalid", InvalidSsoToken},
        {"qis.token.invalid", AccountNotAttached},
        {"qis.invalid.auth.type", InvalidAuthType},
        {"qis.recover.invalid.pwdMissing", InvalidAuthType},
        {"qis.recover.invalid.pwdVerified", InvalidAuthType},
        {"qis.auth.passwordInvalid", InvalidPassword},
        {"qis.userAccount.emailNotFound", EmailNotFound},
        {"qis.userAccount.noEmailAttached", NoProviderLoginAttached},
        {"qis.userAccount.noFacebookAttached", NoProviderLoginAttached},
        {"qis.userAccount.noSiwaAttached", NoProviderLoginAttached},
        {"qis.userAccount.noOtherAuthAttached", NoProviderLoginAttached},
        {"qis.userAccount.noPasswordAttached", NoPasswordAttached},
        {"qis.userAccount.undeliverableEmailAddress", UndeliverableEmailAddress},
        {"qis.userAccount.verificationFailed", AccountVerificationFailed},
        {"qis.migration.accountExists", MigratingAccountExists},
        {"qis.migration.qidmismatch", MigrationQidMismatch},
        {"qis.rollback.failed", RollbackFailed},
        {"qis.attach.failed", AttachDiffDraftFailed},
        {"qis.auth.passwordTypeNotSupported", PasswordTypeNotSupported},
        {"qis.server.mysqlError", ServerInternal},
    };
    return kTable;
}

}  // namespace Qorva::Identity::IdentityServiceUtils
