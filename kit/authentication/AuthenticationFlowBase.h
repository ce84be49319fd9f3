// AuthenticationFlowBase: the player's sign-in as the game sees it. The facade hands it to the game, which calls
// Login(true) at start-up; AuthenticationFlow is the implementation.
#pragma once

#include <vector>

#include "base/errors/Exception.h"
#include "kit/authentication/LoginChannels.h"
#include "kit/authentication/LoginPrompts.h"
#include "kit/foundation/util/Disposable.h"

namespace Qorva::Authentication {

using VerifyTask = base::Task<Result<AccountDetails, VerifyErrorInfo>>;
using ImpersonateTask = base::Task<Result<AccountDetails, ImpersonateError>>;
using LogoutTask = base::Task<Result<LogoutError>>;
using SecurityTask = base::Task<Result<Identity::SecurityLoginCredentials, LoginErrorInfo>>;

/// Every operation returns at once, and its task ends with a Result: expected failures are never thrown. After
/// Dispose() every operation fails with Preconditions.
class AuthenticationFlowBase : public Disposable {
public:
    static constexpr std::string_view kTypeName = "Qorva.Authentication.AuthenticationFlowBase";

    /// Signs in the last-used stored account, or else starts a new player, with frictionless recovery if asked.
    virtual LoginTask Login(bool frictionlessRecover) = 0;
    /// Refreshes the session of a stored account.
    virtual LoginTask Login(std::optional<AccountDetails> accountDetails) = 0;
    virtual LoginTask Login(AuthenticationMethod authMethod, bool createGameAccountIfNotFound) = 0;
    virtual LoginTask Login(std::optional<Identity::SsoToken> ssoToken, bool createGameAccountIfNotFound) = 0;
    virtual LoginTask Login(std::optional<LoginCredentials> loginCredentials, bool createGameAccountIfNotFound) = 0;
    virtual LoginTask LoginNew(bool frictionlessRecover) = 0;
    /// Fails with NoLoginAvailable when no account is stored.
    virtual LoginTask LoginExisting() = 0;
    /// Secures the signed-in account with a further login.
    virtual AttachTask Attach(AuthenticationMethod authMethod) = 0;
    virtual AttachTask Attach(std::optional<Identity::SsoToken> ssoToken) = 0;
    /// Signs in an account that the identity service handed over, without storing it on the device.
    virtual ImpersonateTask Impersonate(std::optional<Identity::AccountImpersonated> impersonated) = 0;
    virtual LoginTask RecoverWithCredentials(std::optional<Identity::InstallCredentials> installCredentials) = 0;
    virtual AttachTask UpdateEmail() = 0;
    virtual VerifyTask VerifyAccount() = 0;
    /// Logs out of the login channels that the account uses, and forgets the account on the device.
    virtual LogoutTask Logout() = 0;

    /// Each wrapped so that its calls are counted.
    virtual std::vector<LoginChannelPtr> LoginChannels() const = 0;
    /// The signed-in account, or nothing.
    virtual std::optional<AccountDetails> Account() const = 0;
};

/// How the migration flow answers a security challenge, without knowing the flow.
class ISecurityChallengeResolver {
public:
    virtual ~ISecurityChallengeResolver() = default;
    virtual SecurityTask ResolveSecurityChallenge(std::optional<Identity::SecurityChallengeInfo> securityChallengeInfo,
                                                  std::optional<LoginCredentials> loginCredentials) = 0;
};

/// For an account that the device cannot store; the store's own failure is its inner error.
using AccountNotStoredException = base::NamedException<"AccountNotStoredException">;

/// How the migration flow stores an account and makes it the session's.
class IAuthenticationStore {
public:
    virtual ~IAuthenticationStore() = default;
    /// Throws AccountNotStoredException when the account cannot be stored, and then leaves the session as it was.
    /// What a handler of the new session throws reaches the caller as it is: the account is stored by then.
    virtual void SaveAndSetSession(const AccountDetails& accountDetails) = 0;
};

}  // namespace Qorva::Authentication
