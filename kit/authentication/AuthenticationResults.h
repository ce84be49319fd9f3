// The answers of the authentication flow: the error records of its operations, and the small choices that the game
// makes through its callbacks. Expected failures come back in a Result, never as an exception.
#pragma once

#include "base/tasks/Task.h"
#include "kit/foundation/results/Result.h"
#include "kit/foundation/values/Either.h"
#include "kit/foundation/values/HashCode.h"
#include "kit/services/identity/IdentityRecords.h"

namespace Qorva::Authentication {

using Identity::AuthenticationMethod;
using Identity::LoginCredentials;

/// What the game answers when a login was found without the player's help.
enum class FrictionlessRecoveryChoice {
    /// Recover the account of the found login, creating one attached to it if there is none.
    RecoverOrCreateAttached = 0,
    /// Ignore the found login, and create a new anonymous account.
    Cancel = 1,
};

constexpr auto EnumNames(FrictionlessRecoveryChoice) {
    return base::NameTable<FrictionlessRecoveryChoice>(
        {{FrictionlessRecoveryChoice::RecoverOrCreateAttached, "RecoverOrCreateAttached"},
         {FrictionlessRecoveryChoice::Cancel, "Cancel"}});
}

/// The login that was found without asking the player.
struct FrictionlessRecovery {
    Identity::AuthenticationMethod AuthenticationMethod{};
};

/// How the player proves who they are in a security challenge. The flow carries out EmailAuth and Captcha.
enum class SecurityMethodChoice { Facebook = 0, EmailAuth = 1, EmailPassword = 2, Captcha = 3 };

constexpr auto EnumNames(SecurityMethodChoice) {
    using enum SecurityMethodChoice;
    return base::NameTable<SecurityMethodChoice>(
        {{Facebook, "Facebook"}, {EmailAuth, "EmailAuth"}, {EmailPassword, "EmailPassword"}, {Captcha, "Captcha"}});
}

struct ConfirmCreateResult {
    bool Confirmed = false;
    /// The marketing opt-in that the player chose; absent when none was asked.
    std::optional<bool> OptIn;
};

enum class CaptchaChallengeFlowError {
    Internal = -1,
    Network = -2,
    Cancel = -3,
    NotSupported = -4,
    Preconditions = -5
};

constexpr auto EnumNames(CaptchaChallengeFlowError) {
    using enum CaptchaChallengeFlowError;
    return base::NameTable<CaptchaChallengeFlowError>({{Internal, "Internal"},
                                                       {Network, "Network"},
                                                       {Cancel, "Cancel"},
                                                       {NotSupported, "NotSupported"},
                                                       {Preconditions, "Preconditions"}});
}

/// The error value of most flow operations.
enum class LoginError {
    Unknown = 0,
    Preconditions = 1,
    ChannelNotConfigured = 2,
    ChannelFailedLogin = 3,
    SecuringCanceledLogin = 4,
    Impersonating = 5,
    InvalidEmailAddress = 6,
    NoLoginAvailable = 7,
    EmailUpdateRequestExpired = 8,
    SecurityChallenge = 9,
    AuthMethodAlreadyAttached = 10,
    NoConnection = 11,
    InvalidExtToken = 12,
    InvalidAuthToken = 13,
    ChannelNotSupported = 14,
    AccountNotFound = 15,
    RequestAuthCodeError = 16,
    InvalidVerificationMethod = 17,
    CaptchaVerificationFailed = 18,
    RequestDenied = 19,
    InvalidInstallCredentials = 20,
    UndeliverableEmailAddress = 21,
    RecoveringUndeliverableEmailAddress = 22,
};

constexpr auto EnumNames(LoginError) {
    using enum LoginError;
    return base::NameTable<LoginError>({{Unknown, "Unknown"},
                                        {Preconditions, "Preconditions"},
                                        {ChannelNotConfigured, "ChannelNotConfigured"},
                                        {ChannelFailedLogin, "ChannelFailedLogin"},
                                        {SecuringCanceledLogin, "SecuringCanceledLogin"},
                                        {Impersonating, "Impersonating"},
                                        {InvalidEmailAddress, "InvalidEmailAddress"},
                                        {NoLoginAvailable, "NoLoginAvailable"},
                                        {EmailUpdateRequestExpired, "EmailUpdateRequestExpired"},
                                        {SecurityChallenge, "SecurityChallenge"},
                                        {AuthMethodAlreadyAttached, "AuthMethodAlreadyAttached"},
                                        {NoConnection, "NoConnection"},
                                        {InvalidExtToken, "InvalidExtToken"},
                                        {InvalidAuthToken, "InvalidAuthToken"},
                                        {ChannelNotSupported, "ChannelNotSupported"},
                                        {AccountNotFound, "AccountNotFound"},
                                        {RequestAuthCodeError, "RequestAuthCodeError"},
                                        {InvalidVerificationMethod, "InvalidVerificationMethod"},
                                        {CaptchaVerificationFailed, "CaptchaVerificationFailed"},
                                        {RequestDenied, "RequestDenied"},
                                        {InvalidInstallCredentials, "InvalidInstallCredentials"},
                                        {UndeliverableEmailAddress, "UndeliverableEmailAddress"},
                                        {RecoveringUndeliverableEmailAddress, "RecoveringUndeliverableEmailAddress"}});
}

struct LoginErrorInfo {
    /// Names the credentials by method and identifier only.
    std::string ToString() const;
    bool operator==(const LoginErrorInfo&) const = default;
    std::size_t Hash() const { return HashFields(LoginError, LoginCredentials); }

    Authentication::LoginError LoginError{};
    /// The login that the failure concerns, if any.
    std::optional<Authentication::LoginCredentials> LoginCredentials;
};

enum class VerifyError {
    Unknown = 0,
    Preconditions = 1,
    AlreadyVerified = 2,
    NotVerifiable = 3,
    ServiceError = 4,
    UndeliverableEmailAddress = 5,
    Cancelled = 6,
};

constexpr auto EnumNames(VerifyError) {
    using enum VerifyError;
    return base::NameTable<VerifyError>({{Unknown, "Unknown"},
                                         {Preconditions, "Preconditions"},
                                         {AlreadyVerified, "AlreadyVerified"},
                                         {NotVerifiable, "NotVerifiable"},
                                         {ServiceError, "ServiceError"},
                                         {UndeliverableEmailAddress, "UndeliverableEmailAddress"},
                                         {Cancelled, "Cancelled"}});
}

struct VerifyErrorInfo {
    std::string ToString() const;
    bool operator==(const VerifyErrorInfo&) const = default;

    VerifyError Error{};
    std::optional<std::string> ErrMesg;
};

/// A login that could not be attached because another game account holds it.
struct AttachConflict {
    AttachConflict() = default;
    /// Without credentials it fails a precondition, and keeps neither field.
    AttachConflict(std::optional<Authentication::LoginCredentials> loginCredentials, std::optional<Pid> playerId);

    std::string ToString() const;
    bool operator==(const AttachConflict&) const = default;

    std::optional<Authentication::LoginCredentials> LoginCredentials;
    /// That of the game account that holds the login, when the service named it.
    std::optional<Pid> PlayerId;
};

/// The error of an auth-code submission.
enum class AuthSecretError {
    Unknown = 0,
    Invalid = 1,
    NotFound = 2,
    Inactive = 3,
    ServerInternal = 4,
    Expired = 5,
    Cancel = 6,
    Preconditions = 7,
    RequestDenied = 8,
    InvalidEmailAddress = 9,
    UndeliverableEmailAddress = 10,
};

constexpr auto EnumNames(AuthSecretError) {
    using enum AuthSecretError;
    return base::NameTable<AuthSecretError>({{Unknown, "Unknown"},
                                             {Invalid, "Invalid"},
                                             {NotFound, "NotFound"},
                                             {Inactive, "Inactive"},
                                             {ServerInternal, "ServerInternal"},
                                             {Expired, "Expired"},
                                             {Cancel, "Cancel"},
                                             {Preconditions, "Preconditions"},
                                             {RequestDenied, "RequestDenied"},
                                             {InvalidEmailAddress, "InvalidEmailAddress"},
                                             {UndeliverableEmailAddress, "UndeliverableEmailAddress"}});
}

enum class ImpersonateError { Unknown = 0, InvalidEmailAddress = 1, Preconditions = 2 };

constexpr auto EnumNames(ImpersonateError) {
    using enum ImpersonateError;
    return base::NameTable<ImpersonateError>(
        {{Unknown, "Unknown"}, {InvalidEmailAddress, "InvalidEmailAddress"}, {Preconditions, "Preconditions"}});
}

enum class LogoutError { Unknown = 0, Preconditions = 1, NotLoggedIn = 2 };

constexpr auto EnumNames(LogoutError) {
    using enum LogoutError;
    return base::NameTable<LogoutError>(
        {{Unknown, "Unknown"}, {Preconditions, "Preconditions"}, {NotLoggedIn, "NotLoggedIn"}});
}

/// The credentials by method and identifier, without their secret.
std::string DescribeCredentials(const std::optional<LoginCredentials>& credentials);

}  // namespace Qorva::Authentication
