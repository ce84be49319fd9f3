// Logout and impersonation: logging out of the login channels that the account uses and forgetting it on the device,
// forgetting a stored account that the identity service no longer accepts, and signing in an account that the
// identity service handed over without storing it.
#include "kit/authentication/AuthenticationFlowUtils.h"
#include "kit/authentication/FlowSupport.h"
#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/tasks/TaskUtil.h"

namespace Qorva::Authentication {

using namespace detail;

namespace {

/// Whether the channel's method is one that the account uses: e-mail or Facebook only when its user account has that
/// login; every other channel always.
bool UsesChannel(const AccountDetails& account, AuthenticationMethod method) {
    if (IsEmailMethod(method)) return account.UserAccount && account.UserAccount->Email;
    if (method == AuthenticationMethod::Facebook) return account.UserAccount && account.UserAccount->Facebook;
    return true;
}

}  // namespace

LogoutTask AuthenticationFlow::Logout() {
    const auto self = shared_from_this();
    if (!CheckNotDisposed()) co_return Failure(LogoutError::Preconditions);
    const auto signedIn = Account();
    if (!signedIn) co_return Failure(LogoutError::NotLoggedIn);
    std::vector<base::Task<>> logouts;
    for (const auto& channel : _loginChannels)
        if (UsesChannel(*signedIn, channel->AuthenticationMethod())) logouts.push_back(channel->Logout());
    // What each channel answered does not matter; a fault or a cancellation of the whole ends the logout likewise.
    co_await TaskUtil::WhenAll(logouts);
    // The account forgotten is the one logged out. The plain way, forgetting whatever account is signed in once the
    // channels have answered, would undo a login that ended while they logged out: its account would be signed out,
    // its session cleared and its stored copy deleted, so that the account the player has just signed in with would be
    // lost, and the next start would make another. One that a login signed in meanwhile therefore stays, on the device
    // too. A logout that ended meanwhile may have cleaned up already; cleaning up again changes nothing.
    const auto current = Account();
    _accountStore->Delete(signedIn->InstallId());
    DeleteSsoTokenOf(*signedIn);
    if (current && current->InstallId() != signedIn->InstallId()) co_return Result<LogoutError>::Success();
    _serviceClient->SetSession(nullptr);
    _impersonating = false;
    _accountDetails.Set(std::nullopt);
    co_return Result<LogoutError>::Success();
}

void AuthenticationFlow::DeleteSsoTokenOf(const AccountDetails& account) {
    if (!account.UserAccount) return;
    const auto shared = _ssoTokenStore->Get();
    if (shared && shared->UserAccount && shared->UserAccount->Id == account.UserAccount->Id) _ssoTokenStore->Delete();
}

void AuthenticationFlow::RemoveAccountCredentials(const AccountDetails& account) {
    if (Account() == account) {
        Logout().OnDone([](const LogoutTask& ended) {
            if (ended.IsSucceeded()) ended.Result().DiscardErrors();
        });
        return;
    }
    _accountStore->Delete(account.InstallId());
    DeleteSsoTokenOf(account);
}

ImpersonateTask AuthenticationFlow::Impersonate(std::optional<Identity::AccountImpersonated> impersonated) {
    MultiPreconditions checks;
    checks.NotNullStruct(impersonated, "impersonated");
    checks.False(IsDisposed(), "isDisposed");
    if (!checks.IsSuccessful() || !_hasCollaborators)
        return base::CompletedTask<Result<AccountDetails, ImpersonateError>>(Failure(ImpersonateError::Preconditions));
    // Not stored: the next start signs the stored account in again.
    const AccountDetails account = AccountDetails::From(*impersonated);
    _impersonating = true;
    _accountDetails.Set(account);
    _serviceClient->SetSession(AuthenticationFlowUtils::ToUserSession(account));
    return base::CompletedTask<Result<AccountDetails, ImpersonateError>>(account);
}

}  // namespace Qorva::Authentication
