// IdentityServiceError: why a call to the identity service failed, as the service put it or as the client found it.
#pragma once

#include <optional>
#include <string>

#include "base/types/EnumNames.h"
#include "kit/json/JsonFragment.h"
#include "kit/json/JsonReader.h"

namespace Qorva::Identity {

/// What went wrong. The service's code texts map to these through IdentityServiceUtils::IdentityServiceErrors(); the
/// client makes Unknown, PreconditionFailure and NoConnection itself.
enum class IdentityServiceErrorCategory {
    Unknown = 0,
    PreconditionFailure = 1,
    InvalidAppId = 2,
    AuthMalformed = 3,
    ExternalLoginNotAttached = 4,
    InvalidExtToken = 5,
    InvalidAuthToken = 6,
    Secure = 7,
    NotFound = 8,
    Inactive = 9,
    ExtLoginAttachedToDifferentAccount = 10,
    AuthMethodAlreadyAttached = 11,
    ServerInternal = 12,
    MalformedRequest = 13,
    RequestParseException = 14,
    SecurityChallenge = 15,
    LoginAttachedToDifferentUserAccount = 16,
    NoConnection = 17,
    MigrationFailed = 18,
    InvalidEmailAddress = 19,
    InvalidAuthCode = 20,
    AccountAlreadyExists = 21,
    EmailUpdateRequestExpired = 22,
    InvalidCaptcha = 23,
    RequestDenied = 24,
    InvalidInstallCredentials = 25,
    ExternalServiceFailure = 26,
    AlreadyVerified = 27,
    ExpiredExtToken = 28,
    AccessDenied = 29,
    AnonymousAccount = 30,
    FbMappingNotFound = 31,
    ExtLoginNotConnected = 32,
    AccountNotAttached = 33,
    InvalidExtLoginQid = 34,
    InvalidAdvertisingMetadata = 35,
    InvalidSsoToken = 36,
    InvalidQisToken = 37,
    InvalidAuthType = 38,
    MissingPassword = 39,
    RecoverVerifiedAccountWithPasswordFailed = 40,
    InvalidPassword = 41,
    EmailNotFound = 42,
    NoProviderLoginAttached = 43,
    NoPasswordAttached = 44,
    UndeliverableEmailAddress = 45,
    AccountVerificationFailed = 46,
    MigratingAccountExists = 47,
    MigrationQidMismatch = 48,
    RollbackFailed = 49,
    AttachDiffDraftFailed = 50,
    PasswordTypeNotSupported = 51,
};

constexpr auto EnumNames(IdentityServiceErrorCategory) {
    using enum IdentityServiceErrorCategory;
    return base::NameTable<IdentityServiceErrorCategory>({
        {Unknown, "Unknown"},
        {PreconditionFailure, "PreconditionFailure"},
        {InvalidAppId, "InvalidAppId"},
        {AuthMalformed, "AuthMalformed"},
        {ExternalLoginNotAttached, "ExternalLoginNotAttached"},
        {InvalidExtToken, "InvalidExtToken"},
        {InvalidAuthToken, "InvalidAuthToken"},
        {Secure, "Secure"},
        {NotFound, "NotFound"},
        {Inactive, "Inactive"},
        {ExtLoginAttachedToDifferentAccount, "ExtLoginAttachedToDifferentAccount"},
        {AuthMethodAlreadyAttached, "AuthMethodAlreadyAttached"},
        {ServerInternal, "ServerInternal"},
        {MalformedRequest, "MalformedRequest"},
        {RequestParseException, "RequestParseException"},
        {SecurityChallenge, "SecurityChallenge"},
        {LoginAttachedToDifferentUserAccount, "LoginAttachedToDifferentUserAccount"},
        {NoConnection, "NoConnection"},
        {MigrationFailed, "MigrationFailed"},
        {InvalidEmailAddress, "InvalidEmailAddress"},
        {InvalidAuthCode, "InvalidAuthCode"},
        {AccountAlreadyExists, "AccountAlreadyExists"},
        {EmailUpdateRequestExpired, "EmailUpdateRequestExpired"},
        {InvalidCaptcha, "InvalidCaptcha"},
        {RequestDenied, "RequestDenied"},
        {InvalidInstallCredentials, "InvalidInstallCredentials"},
        {ExternalServiceFailure, "ExternalServiceFailure"},
        {AlreadyVerified, "AlreadyVerified"},
        {ExpiredExtToken, "ExpiredExtToken"},
        {AccessDenied, "AccessDenied"},
        {AnonymousAccount, "AnonymousAccount"},
        {FbMappingNotFound, "FbMappingNotFound"},
        {ExtLoginNotConnected, "ExtLoginNotConnected"},
        {AccountNotAttached, "AccountNotAttached"},
        {InvalidExtLoginQid, "InvalidExtLoginQid"},
        {InvalidAdvertisingMetadata, "InvalidAdvertisingMetadata"},
        {InvalidSsoToken, "InvalidSsoToken"},
        {InvalidQisToken, "InvalidQisToken"},
        {InvalidAuthType, "InvalidAuthType"},
        {MissingPassword, "MissingPassword"},
        {RecoverVerifiedAccountWithPasswordFailed, "RecoverVerifiedAccountWithPasswordFailed"},
        {InvalidPassword, "InvalidPassword"},
        {EmailNotFound, "EmailNotFound"},
        {NoProviderLoginAttached, "NoProviderLoginAttached"},
        {NoPasswordAttached, "NoPasswordAttached"},
        {UndeliverableEmailAddress, "UndeliverableEmailAddress"},
        {AccountVerificationFailed, "AccountVerificationFailed"},
        {MigratingAccountExists, "MigratingAccountExists"},
        {MigrationQidMismatch, "MigrationQidMismatch"},
        {RollbackFailed, "RollbackFailed"},
        {AttachDiffDraftFailed, "AttachDiffDraftFailed"},
        {PasswordTypeNotSupported, "PasswordTypeNotSupported"},
    });
}

/// A value, which the reply's "error_data" gives, or the client for a failure of its own (code 1 for a failed
/// precondition, 0 for the others).
struct IdentityServiceError {
    /// Nothing for a JSON null. A "detail" that is no text is kept as its JSON text.
    static std::optional<IdentityServiceError> Parse(JsonReader& reader);
    /// "category" is the first code text of the category, or "unknown" when none has it.
    JsonFragment ToJson() const;
    /// ToJson(), masked.
    std::string ToString() const;
    bool operator==(const IdentityServiceError&) const = default;

    std::int32_t Code = 0;
    IdentityServiceErrorCategory Category = IdentityServiceErrorCategory::Unknown;
    std::optional<std::string> Message;
    /// For a security challenge, the JSON of its options (SecurityChallengeInfo::ParseUnwrapping()); for an attach
    /// conflict, that of AttachConflictDetails.
    std::optional<std::string> Detail;
};

}  // namespace Qorva::Identity
