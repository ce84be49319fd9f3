// The wire texts of the identity service's enumerations, and its table of error codes. The tables are built once and
// never change, so they may be read from any thread. A value that has no text logs an error and gives the fallback.
#pragma once

#include "kit/services/identity/IdentityRecords.h"
#include "kit/services/identity/IdentityServiceError.h"

namespace Qorva::Identity::IdentityServiceUtils {

inline constexpr VerificationMethod kDefaultVerificationMethod = VerificationMethod::Code;

// Empty for an unknown value.
std::string ToServiceString(AdvertisementIdentitifer identifier);
std::string ToServiceString(AuthenticationMethod method);
std::string ToServiceString(SecurityLoginType type);
/// "SECURITY_CHALLENGE" for an unknown value.
std::string AuthContextToString(AuthContext context);
/// "code" for an unknown value.
std::string VerificationMethodToString(VerificationMethod method);
/// Code for any text but "code" and "link", and for none.
VerificationMethod StringToVerificationMethod(const std::optional<std::string>& text);
/// QorvaLogin for the methods that have no Snid of their own.
Snid ToSnid(AuthenticationMethod method);

/// What is read back: "GG" for GooglePlayGames, nothing for LegacyAnon.
const base::OrderedMap<std::string, AuthenticationMethod>& LoginTypes();
const base::OrderedMap<std::string, SecurityLoginType>& SecurityChallengeLoginTypes();
/// The service's code texts, in an order that decides which text a category is written as.
const base::OrderedMap<std::string, IdentityServiceErrorCategory>& IdentityServiceErrors();

}  // namespace Qorva::Identity::IdentityServiceUtils
