// Login and session: signing in the last-used stored account by refreshing its session token, logging in through a
// login channel, the e-mail prompt, a shared sign-on token or given credentials, starting a new player with optional
// frictionless recovery, and storing a signed-in account.
#include "base/errors/Exception.h"
#include "base/process/Global.h"
#include "kit/authentication/AuthenticationFlowUtils.h"
#include "kit/authentication/FlowSupport.h"
#include "kit/foundation/checks/MultiPreconditions.h"

namespace Qorva::Authentication {

using namespace detail;

AuthenticationFlow::AuthenticationFlow(std::shared_ptr<AuthenticationFlowSettings> settings,
                                       std::shared_ptr<AccountStoreBase> accountStore,
                                       std::shared_ptr<SingularSsoTokenStoreBase> ssoTokenStore,
                                       std::shared_ptr<AuthenticationFlowTrackingBase> tracking,
                                       std::shared_ptr<Identity::IdentityServiceBase> identityService,
                                       std::shared_ptr<Messaging::MessagingServiceBase> messagingService,
                                       std::shared_ptr<ServiceClientBase> serviceClient,
                                       const std::optional<Authentication::LoginChannels>& loginChannels) {
    MultiPreconditions checks;
    checks.NotNull(settings, "settings");
    checks.NotNull(accountStore, "accountStore");
    checks.NotNull(ssoTokenStore, "ssoTokenStore");
    checks.NotNull(tracking, "tracking");
    checks.NotNull(identityService, "identityService");
    checks.NotNull(messagingService, "messagingService");
    checks.NotNull(serviceClient, "serviceClient");
    checks.NotNullStruct(loginChannels, "loginChannels");
    if (!checks.IsSuccessful()) return;
    _settings = std::move(settings);
    _accountStore = std::move(accountStore);
    _ssoTokenStore = std::move(ssoTokenStore);
    _tracking = std::move(tracking);
    _identityService = std::move(identityService);
    _messagingService = std::move(messagingService);
    _serviceClient = std::move(serviceClient);
    for (const auto& channel : loginChannels->Channels) {
        if (!Preconditions::NotNull(channel, "channel")) continue;
        auto tracked = std::make_shared<LoginChannelTracked>(channel, _tracking);
        if (!_loginChannelsByAuthMethod.emplace(channel->AuthenticationMethod(), tracked).second)
            throw base::ArgumentException("Two login channels have the method " +
                                          base::NameOf(channel->AuthenticationMethod()));
        _loginChannels.push_back(std::move(tracked));
    }
    _hasCollaborators = true;
}

bool AuthenticationFlow::CheckNotDisposed() const {
    return Preconditions::False(IsDisposed(), "isDisposed") && _hasCollaborators;
}

LoginResult AuthenticationFlow::SignIn(const AccountDetails& account) {
    // The store seals the accounts at once, under a key that is on disk before anything is sealed, and hands them to
    // the stored settings, whose file is written in the background. A write that fails there, as on a full disk, does
    // not fail this sign-in: the settings keep the change and write it at their next save, at the latest the quit's.
    // Failing here would win nothing back: the service has made the account already, and a start that does not find
    // it on the device makes another either way. It would leave the whole run without a session, its events waiting
    // unsent, and lost if the disk stays full until the quit. Signed in, the run's events are delivered, and the
    // account is kept as soon as the disk takes the save. Only a store that throws fails the sign-in, as when the key
    // itself cannot be kept: accounts sealed under a key that is not on disk could never be read. That is why it is
    // stored before it is signed in: signed in first, the plain order, a store that throws would leave it signed in
    // without a session, and end the operation with a fault rather than this failure.
    try {
        StoreAccount(account);
    } catch (const AccountNotStoredException& error) {
        FlowLog::Error(error.Inner(), "{0}", kNotStored);
        return Failure(LoginErrorInfo{LoginError::Unknown, std::nullopt}, std::string(kNotStored), nullptr,
                       error.Inner());
    }
    _accountDetails.Set(account);
    _serviceClient->SetSession(AuthenticationFlowUtils::ToUserSession(account));
    return account;
}

LoginChannelPtr AuthenticationFlow::FindChannel(AuthenticationMethod method) const {
    const auto found = _loginChannelsByAuthMethod.find(method);
    return found == _loginChannelsByAuthMethod.end() ? nullptr : found->second;
}

bool AuthenticationFlow::ReadLastUsedAccount(std::optional<AccountDetails>& last) {
    try {
        last = _accountStore->GetLastUsedAccount();
        return true;
    } catch (...) {
        FlowLog::Error(std::current_exception(), "{0}", kUnreadableStore);
    }
    // This login fails, but the next one must not meet the same value again, or the device would stay without its
    // services for good: the value is set aside as it stands, never deleted, for a restored key or a later version,
    // and the next login goes on as on a first start.
    try {
        _accountStore->SetAsideIfUnreadable();
    } catch (...) {
        FlowLog::Error(std::current_exception(), "The stored accounts cannot be set aside.");
    }
    return false;
}

AuthenticationFlowCallbacksBase& AuthenticationFlow::Callbacks() const {
    return _settings->AuthFlowCallbacks ? *_settings->AuthFlowCallbacks
                                        : base::Global<AuthenticationFlowCallbacksNoOp>();
}

std::optional<AccountDetails> AuthenticationFlow::StillSignedIn() const {
    auto account = _accountDetails.Get();
    Preconditions::NotNullStruct(account, "_accountDetails");
    return account;
}

void AuthenticationFlow::StoreAccount(const AccountDetails& account) {
    try {
        _accountStore->Save(account);
        if (account.UserAccount && account.SsoToken)
            _ssoTokenStore->Save(SsoTokenInfo(account.UserAccount, account.SsoToken));
    } catch (...) {
        throw AccountNotStoredException(std::string(kNotStored), std::current_exception());
    }
}

void AuthenticationFlow::SaveAndSetSession(const AccountDetails& accountDetails) {
    StoreAccount(accountDetails);
    _serviceClient->SetSession(AuthenticationFlowUtils::ToUserSession(accountDetails));
}

LoginTask AuthenticationFlow::Login(bool frictionlessRecover) {
    const auto self = shared_from_this();
    FlowLog::Trace("logging in default flow");
    if (!CheckNotDisposed()) co_return LoginFailure(LoginError::Preconditions);
    std::optional<AccountDetails> last;
    if (!ReadLastUsedAccount(last)) co_return UnreadableStoreFailure();
    if (last) co_return co_await Login(std::move(last));
    co_return co_await LoginNew(frictionlessRecover);
}

LoginTask AuthenticationFlow::LoginNew(bool frictionlessRecover) {
    if (!CheckNotDisposed()) return base::CompletedTask(LoginFailure(LoginError::Preconditions));
    if (_settings->HandleFrictionlessRecovery && frictionlessRecover) {
        FlowLog::Trace("attempting frictionless authentication");
        return FrictionlessAuthentication();
    }
    FlowLog::Trace("creating new");
    return CreateNewAccount(SecurityCredentials());
}

LoginTask AuthenticationFlow::LoginExisting() {
    FlowLog::Trace("logging in existing flow");
    if (!CheckNotDisposed()) return base::CompletedTask(LoginFailure(LoginError::Preconditions));
    std::optional<AccountDetails> last;
    if (!ReadLastUsedAccount(last)) return base::CompletedTask(UnreadableStoreFailure());
    if (!last) return base::CompletedTask(LoginFailure(LoginError::NoLoginAvailable));
    return Login(std::move(last));
}

LoginTask AuthenticationFlow::Login(std::optional<AccountDetails> accountDetails) {
    MultiPreconditions checks;
    checks.NotNullStruct(accountDetails, "accountToLogin");
    checks.False(IsDisposed(), "isDisposed");
    if (!checks.IsSuccessful() || !_hasCollaborators)
        return base::CompletedTask(LoginFailure(LoginError::Preconditions));
    return LoginAccount(std::move(*accountDetails), SecurityCredentials());
}

LoginTask AuthenticationFlow::LoginAccount(AccountDetails account, SecurityCredentials security) {
    const auto self = shared_from_this();
    FlowLog::Trace("found previous account {0}, refresh token", account.PlayerId().ToString());
    _tracking->FlowStep(TrackQisAccount::GameAccount, TrackFlowState::Refresh, TrackPromptAction::Submit);
    const std::optional<std::string> token = account.QisToken ? account.QisToken->Token : std::nullopt;
    const std::optional<std::string> ssoToken = account.SsoToken ? account.SsoToken->Token : std::nullopt;
    const auto refreshed = co_await _identityService->RefreshToken(account.InstallCredentials, token, security,
                                                                   ssoToken, _settings->CustomAttributes);
    if (refreshed.IsSuccessful()) {
        FlowLog::Trace("token refreshed: {0}", refreshed.SuccessValue());
        _tracking->FlowStep(TrackQisAccount::GameAccount, TrackFlowState::Refresh, TrackPromptAction::Success);
        co_return SignIn(AccountDetails::From(refreshed.SuccessValue(), account));
    }
    const IdentityServiceError& error = refreshed.ErrorValue();
    const ErrorInfoPtr<> inner = refreshed.GetErrorInfo();
    const auto fail = [&] {
        _tracking->FlowStep(TrackQisAccount::GameAccount, TrackFlowState::Refresh, TrackPromptAction::Fail,
                            CategoryName(error));
    };
    switch (error.Category) {
        case IdentityServiceErrorCategory::NotFound:
            RemoveAccountCredentials(account);
            co_return LoginFailure(LoginError::AccountNotFound, std::nullopt, "Token issue failed - account not found",
                                   inner);
        case IdentityServiceErrorCategory::SecurityChallenge: {
            _tracking->FlowStep(TrackQisAccount::GameAccount, TrackFlowState::Refresh, TrackPromptAction::Cancel);
            const std::optional<Identity::SecurityChallengeInfo> challenge = ChallengeOf(error);
            const auto resolved = co_await ResolveSecurityChallenge(challenge, std::nullopt);
            if (!resolved.IsSuccessful())
                co_return Failure(resolved.ErrorValue(), std::nullopt, resolved.GetErrorInfo());
            co_return co_await LoginAccount(std::move(account), resolved.SuccessValue());
        }
        case IdentityServiceErrorCategory::NoConnection:
            co_return LoginFailure(LoginError::NoConnection, std::nullopt,
                                   "Token issue failed - no Internet connection.", inner);
        case IdentityServiceErrorCategory::RequestDenied:
            co_return LoginFailure(LoginError::RequestDenied, std::nullopt,
                                   "Token issue failed - " + error.Message.value_or(""), inner);
        case IdentityServiceErrorCategory::InvalidInstallCredentials:
            RemoveAccountCredentials(account);
            fail();
            co_return LoginFailure(LoginError::InvalidInstallCredentials, std::nullopt,
                                   "The install credentials are invalid or have been revoked.", inner);
        default:
            FlowLog::Trace("token issue failed: {0}", inner);
            fail();
            co_return LoginFailure(LoginError::Unknown, std::nullopt, "Token issue failed.", inner);
    }
}

LoginTask AuthenticationFlow::Login(AuthenticationMethod authMethod, bool createGameAccountIfNotFound) {
    FlowLog::Trace("Logging into account for Auth method: {0}, create if not found: {1}", base::NameOf(authMethod),
                   createGameAccountIfNotFound);
    if (!CheckNotDisposed()) return base::CompletedTask(LoginFailure(LoginError::Preconditions));
    if (IsEmailMethod(authMethod)) {
        const auto submit = [weak = weak_from_this(), createGameAccountIfNotFound](LoginCredentials login) {
            const auto flow = weak.lock();
            if (!flow) return base::CompletedTask(AttachFailure(LoginError::Preconditions));
            return ToAttachTask(flow->CreateOrRecoverAccount(std::move(login), createGameAccountIfNotFound), false);
        };
        auto prompt = std::make_shared<QorvaAccountLoginFlow>(authMethod, _tracking, false, submit);
        const auto completion = prompt->CompletionTask();
        Callbacks().OnPromptUserAccountLogin(std::move(prompt));
        return ToLoginTask(completion);
    }
    if (authMethod == AuthenticationMethod::QorvaSso) {
        const auto shared = _ssoTokenStore->Get();
        if (!shared) return base::CompletedTask(LoginFailure(LoginError::NoLoginAvailable));
        return Login(shared->SsoToken, false);
    }
    return LoginThroughChannel(authMethod, createGameAccountIfNotFound);
}

LoginTask AuthenticationFlow::LoginThroughChannel(AuthenticationMethod method, bool createGameAccountIfNotFound) {
    const auto self = shared_from_this();
    const auto channel = FindChannel(method);
    if (!channel) co_return LoginFailure(LoginError::ChannelNotConfigured);
    const auto login = co_await channel->Login();
    if (login.IsSuccessful())
        co_return co_await CreateOrRecoverAccount(login.SuccessValue(), createGameAccountIfNotFound);
    co_return ChannelLoginFailure(login, method);
}

LoginTask AuthenticationFlow::Login(std::optional<Identity::SsoToken> ssoToken, bool createGameAccountIfNotFound) {
    FlowLog::Trace("logging in user account via sso token");
    MultiPreconditions checks;
    checks.False(IsDisposed(), "isDisposed");
    checks.NotNullStruct(ssoToken, "ssoToken");
    if (!checks.IsSuccessful() || !_hasCollaborators)
        return base::CompletedTask(LoginFailure(LoginError::Preconditions));
    return CreateOrRecoverAccount(LoginCredentials{.Type = AuthenticationMethod::QorvaSso, .Secret = ssoToken->Token},
                                  createGameAccountIfNotFound);
}

LoginTask AuthenticationFlow::Login(std::optional<LoginCredentials> loginCredentials,
                                    bool createGameAccountIfNotFound) {
    FlowLog::Trace("logging in user account via login credentials");
    MultiPreconditions checks;
    checks.False(IsDisposed(), "isDisposed");
    checks.NotNullStruct(loginCredentials, "loginCredentials");
    if (!checks.IsSuccessful() || !_hasCollaborators)
        return base::CompletedTask(LoginFailure(LoginError::Preconditions));
    return CreateOrRecoverAccount(std::move(*loginCredentials), createGameAccountIfNotFound);
}

base::Task<std::optional<LoginCredentials>> AuthenticationFlow::FindFrictionlessLogin() {
    const auto self = shared_from_this();
    std::optional<LoginCredentials> found;
    const auto shared = _ssoTokenStore->Get();
    if (shared && !_settings->DisableSso) {
        constexpr auto kSso = AuthenticationMethod::QorvaSso;
        _tracking->FlowStep(kSso, TrackFlowState::ConnectFrictionless, TrackPromptAction::Submit);
        _tracking->FlowStep(kSso, TrackFlowState::ConnectFrictionless, TrackPromptAction::Success);
        LoginCredentials credentials{.Type = kSso,
                                     .Identifier = shared->UserAccount ? shared->UserAccount->Id.ToString() : "",
                                     .Secret = shared->SsoToken ? shared->SsoToken->Token : std::nullopt};
        try {
            const auto exists = co_await _identityService->UserAccountExists(credentials);
            if (!exists.IsSuccessful())
                FlowLog::Info("login {0} failed frictionless login: {1}", base::NameOf(kSso), exists.GetErrorInfo());
            else if (!exists.SuccessValue())
                FlowLog::Error("login {0} failed frictionless login: SsoToken does not have user account",
                               base::NameOf(kSso));
            else
                found = std::move(credentials);
        } catch (const base::OperationCanceledException&) {
            FlowLog::Info("login {0} canceled frictionless login", base::NameOf(kSso));
        } catch (...) {
            FlowLog::Error(std::current_exception(), "login {0} failed frictionless login", base::NameOf(kSso));
        }
    }
    // The first login found wins; later channels are not asked.
    for (const auto& channel : _loginChannels) {
        if (found) break;
        if (!channel->SupportsFrictionless()) continue;
        const std::string name = base::NameOf(channel->AuthenticationMethod());
        try {
            const auto login = co_await channel->LoginFrictionless();
            if (login.IsSuccessful())
                found = login.SuccessValue();
            else
                FlowLog::Info("login {0} failed or canceled frictionless login: {1}", name,
                              base::NameOf(login.ErrorValue().LoginChannelFailure));
        } catch (const base::OperationCanceledException&) {
            FlowLog::Info("login {0} canceled frictionless login", name);
        } catch (...) {
            FlowLog::Error(std::current_exception(), "login {0} failed frictionless login", name);
        }
    }
    co_return found;
}

LoginTask AuthenticationFlow::FrictionlessAuthentication() {
    const auto self = shared_from_this();
    const auto found = co_await FindFrictionlessLogin();
    if (!found) {
        FlowLog::Trace("failed at frictionless login, creating new");
        co_return co_await CreateNewAccount(SecurityCredentials());
    }
    FlowLog::Trace("frictionless login successful, prompting game for option to recover");
    _tracking->FlowStep(found->Type, TrackFlowState::FrictionlessChoice, TrackPromptAction::View);
    const auto choice = co_await _settings->HandleFrictionlessRecovery(FrictionlessRecovery{found->Type});
    switch (choice) {
        case FrictionlessRecoveryChoice::Cancel:
            FlowLog::Trace("game denied account recover, creating new");
            _tracking->FlowStep(found->Type, TrackFlowState::FrictionlessChoice, TrackPromptAction::Cancel);
            co_return co_await CreateNewAccount(SecurityCredentials());
        case FrictionlessRecoveryChoice::RecoverOrCreateAttached:
            FlowLog::Trace("game requested account recover");
            _tracking->FlowStep(found->Type, TrackFlowState::FrictionlessChoice, TrackPromptAction::Success);
            co_return co_await CreateOrRecoverAccount(*found, true);
    }
    FlowLog::Trace("unknown FrictionlessRecoveryChoice enum: {0}.", base::NameOf(choice));
    _tracking->FlowStep(found->Type, TrackFlowState::FrictionlessChoice, TrackPromptAction::Fail,
                        "Unknown: " + base::NameOf(choice));
    co_return LoginFailure(LoginError::Unknown, found,
                           base::Format("Unknown FrictionlessRecoveryChoice enum: {0}.", base::NameOf(choice)));
}

}  // namespace Qorva::Authentication
