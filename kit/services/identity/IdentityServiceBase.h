// IdentityServiceBase: the client of the identity service, through which every login, account creation, recovery,
// attachment, token refresh, e-mail change and migration goes.
//
//     const auto created = co_await identity->Create(std::nullopt, "en_US", std::nullopt, {}, std::nullopt, {});
//     if (!created.IsSuccessful()) Log::Warn("{0}", created.ErrorValue().Category);
#pragma once

#include <vector>

#include "base/tasks/Task.h"
#include "kit/foundation/results/Result.h"
#include "kit/services/identity/IdentityRecords.h"
#include "kit/services/identity/IdentityServiceError.h"

namespace Qorva::Identity {

template <typename T>
using IdentityResult = Result<T, IdentityServiceError>;
template <typename T>
using IdentityTask = base::Task<IdentityResult<T>>;
/// Each login that has an account, with that account, in the order of the logins asked about.
using GameAccountsByLogin = base::OrderedMap<LoginCredentials, GameAccount>;

/// Usable from any thread. Every call returns at once; its task always succeeds, with a failed result for every
/// failure, and ends on the thread that ends the request. A failed precondition sends nothing and gives (1,
/// PreconditionFailure); a request without an answer (0, NoConnection); a reply that cannot be read (0, Unknown,
/// "Failed to parse result."); a reply that reports an error, the service's own record. A success always has its value.
/// An argument that is absent is left out of the request, unless a call says it is required.
///
/// So that nobody signs in with half an account, every AccountCreated that a call gives has install credentials (but
/// that of RecoverWithCredentials, whose caller has its own), a player id and a session token, and every AccountUpdated
/// a player id and a session token; a reply without them is one that cannot be read.
class IdentityServiceBase {
public:
    virtual ~IdentityServiceBase() = default;

    /// Anonymous without a login.
    virtual IdentityTask<AccountCreated> Create(const std::optional<LoginCredentials>& loginCredentials,
                                                const std::optional<std::string>& locale,
                                                std::optional<bool> marketingOptIn,
                                                const std::optional<AdvertisementIdentifiers>& advertisementIdentifiers,
                                                const std::optional<SecurityLoginCredentials>& securityLoginCredentials,
                                                const std::optional<CustomAttributes>& customAttributes) = 0;
    /// The login is required.
    virtual IdentityTask<AccountCreated> Recover(
        const std::optional<LoginCredentials>& loginCredentials, const std::optional<std::string>& locale,
        std::optional<bool> marketingOptIn, const std::optional<AdvertisementIdentifiers>& advertisementIdentifiers,
        const std::optional<SecurityLoginCredentials>& securityLoginCredentials,
        const std::optional<CustomAttributes>& customAttributes) = 0;
    /// Adds a login to the signed-in account. Needs the player's authorisation, and both credentials.
    virtual IdentityTask<AccountUpdated> Attach(const std::optional<InstallCredentials>& installCredentials,
                                                const std::optional<LoginCredentials>& loginCredentials,
                                                const std::optional<std::string>& locale,
                                                std::optional<bool> marketingOptIn,
                                                const std::optional<SecurityLoginCredentials>& securityLoginCredentials,
                                                const std::optional<CustomAttributes>& customAttributes) = 0;
    /// A new session token for the account of `credentials`. Both of the first two are required.
    virtual IdentityTask<AccountUpdated> RefreshToken(
        const std::optional<InstallCredentials>& credentials, const std::optional<std::string>& tokenValue,
        const std::optional<SecurityLoginCredentials>& securityLoginCredentials,
        const std::optional<std::string>& ssoTokenValue, const std::optional<CustomAttributes>& customAttributes) = 0;
    /// Under the app's own authorisation.
    virtual IdentityTask<AccountImpersonated> Impersonate(Pid playerId) = 0;
    /// Mails a code, or a link, to the login's address. The login is required.
    virtual IdentityTask<VerificationMethod> RequestAuthCode(const std::optional<LoginCredentials>& loginCredentials,
                                                             const std::optional<std::string>& locale,
                                                             std::optional<AuthContext> authContext,
                                                             const std::optional<std::string>& ssoTokenValue) = 0;
    virtual IdentityTask<AccountInfo> Info(const std::optional<LoginCredentials>& loginCredentials,
                                           const std::optional<CustomAttributes>& customAttributes) = 0;
    virtual IdentityTask<bool> UserAccountExists(const std::optional<LoginCredentials>& loginCredentials) = 0;
    virtual IdentityTask<bool> GameAccountExists(const std::optional<LoginCredentials>& loginCredentials) = 0;
    /// Needs the player's or the app's authorisation, and at least one login.
    virtual IdentityTask<GameAccountsByLogin> GameAccountsFromLoginCredentials(
        const std::optional<std::vector<LoginCredentials>>& loginCredentials) = 0;
    /// Starts a change of the account's address to that of the login. Needs the player's authorisation. Whatever the
    /// reply's "data" holds is of no use, and only its absence fails.
    virtual base::Task<Result<IdentityServiceError>> UpdateEmail(
        const std::optional<LoginCredentials>& loginCredentials,
        const std::optional<InstallCredentials>& installCredentials) = 0;
    /// Needs the player's authorisation.
    virtual IdentityTask<AccountUpdated> ConfirmUpdateEmail(
        const std::optional<LoginCredentials>& loginCredentials,
        const std::optional<InstallCredentials>& installCredentials,
        const std::optional<CustomAttributes>& customAttributes) = 0;
    /// Moves an account from before the identity service over to it.
    virtual IdentityTask<AccountCreated> Migrate(
        const std::optional<LoginCredentials>& loginCredentials, const std::optional<std::string>& locale,
        const std::optional<std::vector<LoginCredentials>>& externalLogins, bool partialFacebookMigrationEnabled,
        const std::optional<SecurityLoginCredentials>& securityLoginCredentials,
        const std::optional<CustomAttributes>& customAttributes) = 0;
    /// The token is required.
    virtual IdentityTask<Draft5Account> RollbackQISToDraft5(const std::optional<std::string>& qisToken,
                                                            const std::optional<std::string>& password) = 0;
    virtual IdentityTask<AccountCreated> RecoverAndMigrate(
        const std::optional<LoginCredentials>& loginCredentials, const std::optional<std::string>& locale,
        const std::optional<SecurityLoginCredentials>& securityLoginCredentials,
        const std::optional<CustomAttributes>& customAttributes) = 0;
    virtual IdentityTask<AccountCreated> RecoverWithCredentials(
        const std::optional<InstallCredentials>& installCredentials,
        const std::optional<CustomAttributes>& customAttributes) = 0;
};

}  // namespace Qorva::Identity
