// IdentityService: the identity client over the common service client.
#pragma once

#include "kit/services/common/client/ServiceClientBase.h"
#include "kit/services/identity/IdentityServiceBase.h"

namespace Qorva::Identity {

/// Keeps nothing but the service client. Each call is one request under "qis/": those that need no player go without
/// the session's authorisation, the others with it. The request is logged at Trace level, its secrets masked.
class IdentityService final : public IdentityServiceBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Identity.IdentityService";
    static constexpr std::string_view kBaseEndpointPath = "qis";

    /// A null client fails a precondition, and then every call.
    explicit IdentityService(std::shared_ptr<ServiceClientBase> serviceClient);

    IdentityTask<AccountCreated> Create(const std::optional<LoginCredentials>& loginCredentials,
                                        const std::optional<std::string>& locale, std::optional<bool> marketingOptIn,
                                        const std::optional<AdvertisementIdentifiers>& advertisementIdentifiers,
                                        const std::optional<SecurityLoginCredentials>& securityLoginCredentials,
                                        const std::optional<CustomAttributes>& customAttributes) override;
    IdentityTask<AccountCreated> Recover(const std::optional<LoginCredentials>& loginCredentials,
                                         const std::optional<std::string>& locale, std::optional<bool> marketingOptIn,
                                         const std::optional<AdvertisementIdentifiers>& advertisementIdentifiers,
                                         const std::optional<SecurityLoginCredentials>& securityLoginCredentials,
                                         const std::optional<CustomAttributes>& customAttributes) override;
    IdentityTask<AccountUpdated> Attach(const std::optional<InstallCredentials>& installCredentials,
                                        const std::optional<LoginCredentials>& loginCredentials,
                                        const std::optional<std::string>& locale, std::optional<bool> marketingOptIn,
                                        const std::optional<SecurityLoginCredentials>& securityLoginCredentials,
                                        const std::optional<CustomAttributes>& customAttributes) override;
    IdentityTask<AccountUpdated> RefreshToken(const std::optional<InstallCredentials>& credentials,
                                              const std::optional<std::string>& tokenValue,
                                              const std::optional<SecurityLoginCredentials>& securityLoginCredentials,
                                              const std::optional<std::string>& ssoTokenValue,
                                              const std::optional<CustomAttributes>& customAttributes) override;
    IdentityTask<AccountImpersonated> Impersonate(Pid playerId) override;
    IdentityTask<VerificationMethod> RequestAuthCode(const std::optional<LoginCredentials>& loginCredentials,
                                                     const std::optional<std::string>& locale,
                                                     std::optional<AuthContext> authContext,
                                                     const std::optional<std::string>& ssoTokenValue) override;
    IdentityTask<AccountInfo> Info(const std::optional<LoginCredentials>& loginCredentials,
                                   const std::optional<CustomAttributes>& customAttributes) override;
    IdentityTask<bool> UserAccountExists(const std::optional<LoginCredentials>& loginCredentials) override;
    IdentityTask<bool> GameAccountExists(const std::optional<LoginCredentials>& loginCredentials) override;
    IdentityTask<GameAccountsByLogin> GameAccountsFromLoginCredentials(
        const std::optional<std::vector<LoginCredentials>>& loginCredentials) override;
    base::Task<Result<IdentityServiceError>> UpdateEmail(
        const std::optional<LoginCredentials>& loginCredentials,
        const std::optional<InstallCredentials>& installCredentials) override;
    IdentityTask<AccountUpdated> ConfirmUpdateEmail(const std::optional<LoginCredentials>& loginCredentials,
                                                    const std::optional<InstallCredentials>& installCredentials,
                                                    const std::optional<CustomAttributes>& customAttributes) override;
    IdentityTask<AccountCreated> Migrate(const std::optional<LoginCredentials>& loginCredentials,
                                         const std::optional<std::string>& locale,
                                         const std::optional<std::vector<LoginCredentials>>& externalLogins,
                                         bool partialFacebookMigrationEnabled,
                                         const std::optional<SecurityLoginCredentials>& securityLoginCredentials,
                                         const std::optional<CustomAttributes>& customAttributes) override;
    IdentityTask<Draft5Account> RollbackQISToDraft5(const std::optional<std::string>& qisToken,
                                                    const std::optional<std::string>& password) override;
    IdentityTask<AccountCreated> RecoverAndMigrate(
        const std::optional<LoginCredentials>& loginCredentials, const std::optional<std::string>& locale,
        const std::optional<SecurityLoginCredentials>& securityLoginCredentials,
        const std::optional<CustomAttributes>& customAttributes) override;
    IdentityTask<AccountCreated> RecoverWithCredentials(
        const std::optional<InstallCredentials>& installCredentials,
        const std::optional<CustomAttributes>& customAttributes) override;

private:
    struct Call;

    /// "qis/v2/app/<app id>/" and the rest.
    std::string AppPath(std::string_view version, std::string_view rest) const;
    template <typename T>
    IdentityTask<T> Send(const Call& call, auto replyReader) const;

    std::shared_ptr<ServiceClientBase> _serviceClient;
};

}  // namespace Qorva::Identity
