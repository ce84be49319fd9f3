// Small helpers of the authentication flow: the service session of a signed-in account, e-mail address checks, and
// the mapping of failures onto the errors of auth-code submissions.
#pragma once

#include "kit/authentication/AccountDetails.h"
#include "kit/authentication/AuthenticationResults.h"
#include "kit/authentication/LoginChannels.h"
#include "kit/services/common/session/ServiceSession.h"
#include "kit/services/identity/IdentityServiceError.h"
#include "kit/tasks/QTaskExtensions.h"

namespace Qorva::Authentication::AuthenticationFlowUtils {

/// Of the game account's player id, under the identity system QisGameAccount, with the account's session token.
ServiceSessionPtr ToUserSession(const AccountDetails& accountDetails);

/// A plain address: a local part, "@" and a domain, without a display name, angle brackets or surrounding blanks.
bool IsValidEmail(const std::optional<std::string>& email);
/// Whether the login is by an e-mail address of the identity service.
bool IsEmailMethod(AuthenticationMethod method);
/// An absolute address without blanks: a scheme (a letter, then letters, digits, "+", "-" or "."), a colon and more,
/// such as "mailto:ana@example.com". When "//" follows the colon, the rest must be a valid base::Url.
bool IsAbsoluteUri(const std::optional<std::string>& text);

AuthSecretError ToAuthSecretError(Identity::IdentityServiceErrorCategory error);
AuthSecretError ToAuthSecretError(LoginError error);

/// After a failed result, logs the channel out, and ends with that result all the same. Without a channel, or after
/// a success, it ends with the task's own result. A fault or a cancellation is passed on.
template <typename TResult>
base::Task<TResult> EnsureChannelLogoutOnFailure(const base::Task<TResult>& task, LoginChannelPtr channel) {
    return QTaskExtensions::CallbackOrForwardErrors(task, [channel](const base::Task<TResult>& ended) {
        const TResult result = ended.Result();
        if (result.PeekSuccessful() || !channel) return base::CompletedTask(result);
        return QTaskExtensions::CallbackOrForwardErrors(channel->Logout(), [result](const auto& loggedOut) {
            loggedOut.Result().DiscardErrors();
            return result;
        });
    });
}

}  // namespace Qorva::Authentication::AuthenticationFlowUtils
