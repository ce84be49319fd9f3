// MigrationFlow: moves a player of the legacy account system into the identity service, or rolls an account back.
// Security challenges are answered through the authentication flow, which also stores the migrated account.
#pragma once

#include <vector>

#include "base/types/SharedObject.h"
#include "kit/authentication/AuthenticationFlowBase.h"
#include "kit/authentication/AuthenticationFlowSettings.h"
#include "kit/services/identity/IdentityServiceBase.h"

namespace Qorva::Authentication {

using Draft5Task = base::Task<Result<Identity::Draft5Account, LoginErrorInfo>>;

/// Every operation ends with a Result, and never throws.
class MigrationFlowBase : public Disposable {
public:
    static constexpr std::string_view kTypeName = "Qorva.Authentication.MigrationFlowBase";

    /// MigrateV2(), with an attach conflict as Unknown.
    virtual LoginTask Migrate(std::optional<LoginCredentials> loginCredentials,
                              std::vector<LoginCredentials> externalLogins, bool partialFacebookMigrationEnabled) = 0;
    /// Fails unless overridden.
    virtual AttachTask MigrateV2(std::optional<LoginCredentials> loginCredentials,
                                 std::vector<LoginCredentials> externalLogins, bool partialFacebookMigrationEnabled);
    virtual Draft5Task RollbackQISToDraft5(std::optional<std::string> qisToken,
                                           std::optional<std::string> password) = 0;
    virtual LoginTask RecoverAndMigrate(std::optional<LoginCredentials> loginCredentials) = 0;
    /// Fails unless overridden.
    virtual AttachTask RecoverAndMigrateV2(std::optional<LoginCredentials> loginCredentials);
};

class MigrationFlow final : public MigrationFlowBase, public base::SharedObject<MigrationFlow> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Authentication.MigrationFlow";

    /// With the constructor's arguments. Its operations hold the flow while they run, so it is made only here.
    template <typename... Args>
    static std::shared_ptr<MigrationFlow> Create(Args&&... args) {
        return std::shared_ptr<MigrationFlow>(new MigrationFlow(std::forward<Args>(args)...));
    }

    LoginTask Migrate(std::optional<LoginCredentials> loginCredentials, std::vector<LoginCredentials> externalLogins,
                      bool partialFacebookMigrationEnabled) override;
    AttachTask MigrateV2(std::optional<LoginCredentials> loginCredentials, std::vector<LoginCredentials> externalLogins,
                         bool partialFacebookMigrationEnabled) override;
    Draft5Task RollbackQISToDraft5(std::optional<std::string> qisToken, std::optional<std::string> password) override;
    LoginTask RecoverAndMigrate(std::optional<LoginCredentials> loginCredentials) override;
    AttachTask RecoverAndMigrateV2(std::optional<LoginCredentials> loginCredentials) override;

    /// What differs between the migration and the recover-and-migrate.
    struct Texts;

private:
    /// A missing collaborator fails a precondition; the flow then keeps none, and refuses every operation.
    MigrationFlow(std::shared_ptr<AuthenticationFlowSettings> settings,
                  std::shared_ptr<Identity::IdentityServiceBase> identityService,
                  std::shared_ptr<ISecurityChallengeResolver> securityChallengeResolver,
                  std::shared_ptr<IAuthenticationStore> authenticationStore);

    using SecurityCredentials = std::optional<Identity::SecurityLoginCredentials>;
    using Request = std::function<Identity::IdentityTask<Identity::AccountCreated>(const SecurityCredentials&)>;

    bool CheckCall(const std::optional<LoginCredentials>& loginCredentials) const;
    AttachTask MigrateToQis(LoginCredentials login, std::vector<LoginCredentials> externalLogins,
                            bool partialFacebookMigrationEnabled);
    AttachTask RecoverAndMigrateToQis(LoginCredentials login);
    AttachTask Run(LoginCredentials login, Texts texts, Request request);

    std::shared_ptr<AuthenticationFlowSettings> _settings;
    std::shared_ptr<Identity::IdentityServiceBase> _identityService;
    std::shared_ptr<ISecurityChallengeResolver> _securityChallengeResolver;
    std::shared_ptr<IAuthenticationStore> _authenticationStore;
};

}  // namespace Qorva::Authentication
