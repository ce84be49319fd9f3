// What the source files of AuthenticationFlow share: its logger, and the shapes of its failures.
//
// In its coroutines, an argument of an awaited call that is a conditional expression, or a lambda that becomes a
// std::function, is made in a statement of its own first: g++ 12 destroys such temporaries wrongly across the
// suspension.
#pragma once

#include "kit/authentication/AuthenticationFlow.h"
#include "kit/authentication/AuthenticationFlowUtils.h"
#include "kit/logger/Log.h"

namespace Qorva::Authentication::detail {

using FlowLog = Log<AuthenticationFlow>;
using Identity::IdentityServiceError;
using Identity::IdentityServiceErrorCategory;

/// Why a login read no stored account, and why an account that the service gave is not signed in.
inline constexpr std::string_view kUnreadableStore = "The stored accounts cannot be read.";
inline constexpr std::string_view kNotStored = "The account cannot be stored on the device.";

/// A failed login result: the error and its credentials, and the message and the inner error if given.
inline LoginResult LoginFailure(LoginError error, std::optional<LoginCredentials> credentials = {},
                                std::optional<std::string> message = {}, ErrorInfoPtr<> innerError = {}) {
    return Failure(LoginErrorInfo{error, std::move(credentials)}, std::move(message), std::move(innerError));
}

inline LoginResult UnreadableStoreFailure() {
    return LoginFailure(LoginError::Unknown, std::nullopt, std::string(kUnreadableStore));
}

/// The same on the right side of an attach result.
inline AttachResult AttachFailure(LoginError error, std::optional<LoginCredentials> credentials = {},
                                  std::optional<std::string> message = {}, ErrorInfoPtr<> innerError = {}) {
    return Failure(AttachError(LoginErrorInfo{error, std::move(credentials)}), std::move(message),
                   std::move(innerError));
}

/// A login result as an attach result, with its message and inner error, or with its error value alone.
AttachResult ToAttachResult(const LoginResult& result, bool keepDetails = true);
/// The same, when the login ends.
AttachTask ToAttachTask(LoginTask login, bool keepDetails);
/// An attach result as a login result that keeps only the error value; a conflict becomes Unknown.
LoginResult ToLoginResult(const AttachResult& result);
LoginTask ToLoginTask(AttachTask attach);

/// A channel's failed login, as the flow reports it.
LoginResult ChannelLoginFailure(const ChannelLoginResult& login, AuthenticationMethod method);

using AuthenticationFlowUtils::IsEmailMethod;
std::string CategoryName(const IdentityServiceError& error);

/// The options of the challenge in an error's detail; none when the detail holds none or cannot be read.
Identity::SecurityChallengeInfo ChallengeOf(const IdentityServiceError& error);
/// The player id of the game account that holds a login, from an attach conflict's detail.
std::optional<Pid> ConflictingPlayerOf(const IdentityServiceError& error);

/// The message of a failure's error record.
inline std::string MessageOf(const Result<>& result) {
    const auto& info = result.GetErrorInfo();
    return info ? info->Message() : std::string();
}

}  // namespace Qorva::Authentication::detail
