/*
 * Checks e-mail addresses and URIs by hand, turns account details into a service session, and
 * folds the errors of the identity service and of the login into AuthSecretError. The functions
 * keep no state and do not depend on each other, apart from the two small character and dot checks
 * behind the e-mail test. Absent text counts as invalid, and an error without a mapping of its own
 * becomes Unknown.
 */
#include "kit/authentication/AuthenticationFlowUtils.h"

#include <algorithm>
#include <cctype>

#include "base/errors/Exception.h"
#include "base/net/Url.h"

namespace Qorva::Authentication::AuthenticationFlowUtils {
namespace {

/// Characters that a plain address never holds outside quotes: blanks, controls, and those of display names.
bool IsForbidden(unsigned char character) {
    // Covers the bytes 0 to 32 and 127 besides the listed signs. Bytes from 128 up pass, so an
    // address with UTF-8 letters is not refused here. "@" is not in the list either; IsValidEmail
    // deals with it.
    return character <= ' ' || character == 127 ||
           std::string_view("<>()[],;:\\\"").find(character) != std::string_view::npos;
}

// Refuses empty parts and dots at the start, at the end or in a row: "ana.lee" passes, ".ana",
// "ana." and "ana..lee" do not. A dot is not required, so "ana@localhost" counts as valid.
bool IsDotAtom(std::string_view part) {
    return !part.empty() && !part.starts_with('.') && !part.ends_with('.') && part.find("..") == std::string_view::npos;
}

}  // namespace

ServiceSessionPtr ToUserSession(const AccountDetails& accountDetails) {
    const Pid playerId = accountDetails.PlayerId();
    auto session = std::make_shared<ServiceSession>(std::nullopt, playerId.ToQid(), Snid::QisGameAccount,
                                                    Snuid(playerId.ToString()), accountDetails.InstallId());
    session->SetPlayerId(playerId);
    // An account without a token still yields a session, just one on which no token was set.
    if (accountDetails.QisToken) session->SetToken(accountDetails.QisToken->Token, accountDetails.QisToken->ExpiresAt);
    return session;
}

bool IsValidEmail(const std::optional<std::string>& email) {
    if (!email) return false;
    const std::string_view address = *email;
    const auto at = address.rfind('@');
    if (at == std::string_view::npos) return false;
    if (std::ranges::any_of(address, [](char c) { return IsForbidden(static_cast<unsigned char>(c)); })) return false;
    const std::string_view local = address.substr(0, at);
    const std::string_view domain = address.substr(at + 1);
    return IsDotAtom(local) && IsDotAtom(domain) && local.find('@') == std::string_view::npos;
}

bool IsEmailMethod(AuthenticationMethod method) {
    return method == AuthenticationMethod::QorvaEmailUnverified || method == AuthenticationMethod::QorvaEmailAuthCode ||
           method == AuthenticationMethod::QorvaEmailPassword;
}

bool IsAbsoluteUri(const std::optional<std::string>& text) {
    if (!text) return false;
    const std::string_view address = *text;
    const std::size_t colon = address.find(':');
    // Refuses text without a colon, with nothing before it (":x") or with nothing after it
    // ("mailto:"). It also guarantees that the scheme is not empty, which scheme.front() below
    // needs.
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == address.size()) return false;
    const std::string_view scheme = address.substr(0, colon);
    const auto isSchemeCharacter = [](char c) {
        // The cast is required: std::isalnum and std::isalpha are undefined for negative values,
        // which a signed char yields for bytes from 128 up.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    };
    if (!std::isalpha(static_cast<unsigned char>(scheme.front())) || !std::ranges::all_of(scheme, isSchemeCharacter))
        return false;
    if (std::ranges::any_of(address, [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 127; }))
        return false;
    if (!address.substr(colon + 1).starts_with("//")) return true;
    try {
        // The temporary is built only to see whether its constructor throws. A FormatException
        // means false; other exceptions go on to the caller.
        base::Url{address};
        return true;
    } catch (const base::FormatException&) {
        return false;
    }
}

AuthSecretError ToAuthSecretError(Identity::IdentityServiceErrorCategory error) {
    using enum Identity::IdentityServiceErrorCategory;
    switch (error) {
        case PreconditionFailure: return AuthSecretError::Preconditions;
        case InvalidAppId:
        case AuthMalformed:
        case MalformedRequest:
        case RequestParseException:
        case InvalidAuthCode: return AuthSecretError::Invalid;
        case InvalidExtToken:
        case InvalidAuthToken:
        case EmailUpdateRequestExpired: return AuthSecretError::Expired;
        case NotFound: return AuthSecretError::NotFound;
        case Inactive: return AuthSecretError::Inactive;
        case ServerInternal: return AuthSecretError::ServerInternal;
        case InvalidEmailAddress: return AuthSecretError::InvalidEmailAddress;
        case RequestDenied: return AuthSecretError::RequestDenied;
        case UndeliverableEmailAddress: return AuthSecretError::UndeliverableEmailAddress;
        // A category added later lands here without a compiler error, so give it its own case if
        // callers must tell it apart.
        default: return AuthSecretError::Unknown;
    }
}

AuthSecretError ToAuthSecretError(LoginError error) {
    switch (error) {
        case LoginError::Preconditions: return AuthSecretError::Preconditions;
        // Cancel comes only from this overload; Inactive and ServerInternal come only from the one
        // for identity service errors.
        case LoginError::SecuringCanceledLogin: return AuthSecretError::Cancel;
        case LoginError::InvalidEmailAddress: return AuthSecretError::InvalidEmailAddress;
        case LoginError::EmailUpdateRequestExpired:
        case LoginError::InvalidExtToken:
        case LoginError::InvalidAuthToken: return AuthSecretError::Expired;
        case LoginError::SecurityChallenge:
        case LoginError::RequestAuthCodeError:
        case LoginError::InvalidVerificationMethod: return AuthSecretError::Invalid;
        case LoginError::AccountNotFound: return AuthSecretError::NotFound;
        case LoginError::RequestDenied: return AuthSecretError::RequestDenied;
        case LoginError::UndeliverableEmailAddress: return AuthSecretError::UndeliverableEmailAddress;
        default: return AuthSecretError::Unknown;
    }
}

}  // namespace Qorva::Authentication::AuthenticationFlowUtils
