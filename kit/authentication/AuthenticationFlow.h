// AuthenticationFlow: signs the player in against the identity service, keeps the signed-in account on the device and
// in the service client's session, and runs the prompts through which the game asks the player. Its operations are
// coroutines, one source file per concern: login and session, create and recover with security challenges, attach and
// e-mail, logout and impersonation.
#pragma once

#include <map>

#include "base/types/SharedObject.h"
#include "kit/authentication/AccountStore.h"
#include "kit/authentication/AuthenticationFlowBase.h"
#include "kit/authentication/AuthenticationFlowCallbacks.h"
#include "kit/authentication/AuthenticationFlowSettings.h"
#include "kit/authentication/SsoTokenStores.h"
#include "kit/foundation/util/Guarded.h"
#include "kit/services/common/client/ServiceClientBase.h"
#include "kit/services/identity/IdentityServiceBase.h"

namespace Qorva::Messaging {
class MessagingServiceBase;
}

namespace Qorva::Authentication {

/// Takes no lock and does not serialise its operations: each continues on the thread that ends what it waits for, and
/// when two overlap, the last to end sets the signed-in account. An operation that waited checks afterwards that an
/// account is still signed in. Made with std::make_shared: an operation holds the flow while it waits. Its
/// collaborators belong to the container; prompts hold the flow weakly.
class AuthenticationFlow final : public AuthenticationFlowBase,
                                 public ISecurityChallengeResolver,
                                 public IAuthenticationStore,
                                 public base::SharedObject<AuthenticationFlow> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Authentication.AuthenticationFlow";

    /// With the constructor's arguments. Its operations hold the flow while they run, so it is made only here.
    template <typename... Args>
    static std::shared_ptr<AuthenticationFlow> Create(Args&&... args) {
        return std::shared_ptr<AuthenticationFlow>(new AuthenticationFlow(std::forward<Args>(args)...));
    }

    LoginTask Login(bool frictionlessRecover) override;
    LoginTask Login(std::optional<AccountDetails> accountDetails) override;
    LoginTask Login(AuthenticationMethod authMethod, bool createGameAccountIfNotFound) override;
    LoginTask Login(std::optional<Identity::SsoToken> ssoToken, bool createGameAccountIfNotFound) override;
    LoginTask Login(std::optional<LoginCredentials> loginCredentials, bool createGameAccountIfNotFound) override;
    LoginTask LoginNew(bool frictionlessRecover) override;
    LoginTask LoginExisting() override;
    AttachTask Attach(AuthenticationMethod authMethod) override;
    AttachTask Attach(std::optional<Identity::SsoToken> ssoToken) override;
    ImpersonateTask Impersonate(std::optional<Identity::AccountImpersonated> impersonated) override;
    LoginTask RecoverWithCredentials(std::optional<Identity::InstallCredentials> installCredentials) override;
    AttachTask UpdateEmail() override;
    VerifyTask VerifyAccount() override;
    /// Forgets the account that was signed in when it was called, once the channels have logged out. An account that
    /// a login signed in meanwhile stays signed in and stored.
    LogoutTask Logout() override;
    std::vector<LoginChannelPtr> LoginChannels() const override { return _loginChannels; }
    std::optional<AccountDetails> Account() const override { return _accountDetails.Get(); }

    /// Asks the game how to answer the challenge, and carries out an auth code by e-mail or a captcha.
    SecurityTask ResolveSecurityChallenge(std::optional<Identity::SecurityChallengeInfo> securityChallengeInfo,
                                          std::optional<LoginCredentials> loginCredentials) override;
    /// Stores the account and its sign-on token, and gives the service client its session. Leaves Account() alone.
    void SaveAndSetSession(const AccountDetails& accountDetails) override;

private:
    /// A missing collaborator fails a precondition, and the flow keeps none and refuses every operation. Two channels
    /// of one method throw base::ArgumentException.
    AuthenticationFlow(std::shared_ptr<AuthenticationFlowSettings> settings,
                       std::shared_ptr<AccountStoreBase> accountStore,
                       std::shared_ptr<SingularSsoTokenStoreBase> ssoTokenStore,
                       std::shared_ptr<AuthenticationFlowTrackingBase> tracking,
                       std::shared_ptr<Identity::IdentityServiceBase> identityService,
                       std::shared_ptr<Messaging::MessagingServiceBase> messagingService,
                       std::shared_ptr<ServiceClientBase> serviceClient,
                       const std::optional<Authentication::LoginChannels>& loginChannels);

    using SecurityCredentials = std::optional<Identity::SecurityLoginCredentials>;
    using PromptTask = base::Task<std::optional<LoginCredentials>>;
    using AttachFunction = std::function<AttachTask()>;

    /// How the optional verification of a new account's e-mail ended.
    struct OptionalVerification {
        /// The account still signed in; none when a logout came while the player was asked.
        std::optional<AccountDetails> Account;
        /// The proof of the code that the player entered, to sign the account in again with; none when the e-mail
        /// needed no code or the player skipped it.
        SecurityCredentials Proof;
    };

    bool CheckNotDisposed() const;
    /// Stores the account, makes it the signed-in one, and gives the service client its session. When the store
    /// refuses it (its key cannot be kept), nothing is set and the failure is returned; a write of the stored settings
    /// that fails later, in the background, is retried at their next save and fails nothing here. What a handler of
    /// the session throws ends the operation with it, the account signed in.
    LoginResult SignIn(const AccountDetails& account);
    /// The account and its sign-on token into their stores. Throws AccountNotStoredException.
    void StoreAccount(const AccountDetails& account);
    /// The last-used stored account into `last`. False when the store cannot be read, which sets its value aside.
    bool ReadLastUsedAccount(std::optional<AccountDetails>& last);
    LoginChannelPtr FindChannel(AuthenticationMethod method) const;
    /// The game's, or the default ones when it gave none.
    AuthenticationFlowCallbacksBase& Callbacks() const;
    /// The signed-in account, after a wait: none when a logout cleared it meanwhile, which fails a precondition.
    std::optional<AccountDetails> StillSignedIn() const;

    // Login and session.
    LoginTask LoginAccount(AccountDetails account, SecurityCredentials security);
    LoginTask FrictionlessAuthentication();
    base::Task<std::optional<LoginCredentials>> FindFrictionlessLogin();
    LoginTask LoginThroughChannel(AuthenticationMethod method, bool createGameAccountIfNotFound);

    // Create, recover and security challenges.
    LoginTask CreateNewAccount(SecurityCredentials security);
    LoginTask CreateNewAccount(std::optional<LoginCredentials> login, SecurityCredentials security);
    LoginTask CreateOrRecoverAccount(LoginCredentials login, bool createGameAccountIfNotFound);
    LoginTask RecoverExistingAccount(LoginCredentials login, SecurityCredentials security,
                                     bool createGameAccountIfNotFound);
    SecurityTask ResolveByEmail(Identity::SecurityChallengeInfo info, std::optional<LoginCredentials> login,
                                SecurityMethodChoice choice);
    SecurityTask ResolveByCaptcha(Identity::SecurityChallengeInfo info, std::optional<LoginCredentials> login);

    // Attach, e-mail, auth codes and verification.
    AttachTask AttachByEmail(LoginCredentials login);
    AttachTask AttachLogin(LoginCredentials login, SecurityCredentials security);
    AttachTask CreateOrAttachEmail(LoginCredentials login, AttachFunction attach);
    AttachTask UpdateEmail(std::optional<LoginCredentials> login);
    /// After a secured account was created or attached with an e-mail that is not yet verified: tells the player of the
    /// link that was sent, or asks for the code, which the player may skip. Any other login needs nothing.
    base::Task<OptionalVerification> VerifyEmailOptionally(AccountDetails account, LoginCredentials login,
                                                           std::optional<Identity::VerificationMethod> method);
    PromptTask PromptAuthCodeLoop(std::string email, Identity::AuthContext context);
    PromptTask PromptConfirmAuthCodeLoop(std::string email);
    PromptTask PromptCreateAuthCodeLoop(std::string email);
    base::Task<AuthSecretResult> SubmitAuthCode(LoginCredentials code, Identity::AuthContext context);
    base::Task<AuthSecretResult> SubmitEmailChangeCode(LoginCredentials code);
    base::Task<AuthSecretResult> SubmitCreateCode(LoginCredentials code);
    RequestAuthCodeTask RequestCode(LoginCredentials login, Identity::AuthContext context);

    // Logout and impersonation.
    /// Forgets a stored account that the identity service no longer accepts.
    void RemoveAccountCredentials(const AccountDetails& account);
    /// Deletes the shared sign-on token if it belongs to the user account of `account`.
    void DeleteSsoTokenOf(const AccountDetails& account);

    std::shared_ptr<AuthenticationFlowSettings> _settings;
    std::shared_ptr<AccountStoreBase> _accountStore;
    std::shared_ptr<SingularSsoTokenStoreBase> _ssoTokenStore;
    std::shared_ptr<Identity::IdentityServiceBase> _identityService;
    std::shared_ptr<Messaging::MessagingServiceBase> _messagingService;
    std::shared_ptr<AuthenticationFlowTrackingBase> _tracking;
    std::shared_ptr<ServiceClientBase> _serviceClient;
    std::vector<LoginChannelPtr> _loginChannels;
    std::map<AuthenticationMethod, LoginChannelPtr> _loginChannelsByAuthMethod;
    std::atomic<bool> _impersonating = false;
    Guarded<std::optional<AccountDetails>> _accountDetails;
    bool _hasCollaborators = false;
};

}  // namespace Qorva::Authentication
