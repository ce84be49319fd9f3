/*
 * Wraps an authentication flow so that a successful attach is also told to the user-acquisition
 * tracker, while the caller still gets the flow's own outcome. Both Attach() overloads work out
 * the login methods first, start the wrapped flow, and hand its task with those methods to
 * RegisterOnSuccess(), whose callback does the reporting. The remaining calls go straight to the
 * wrapped flow and never touch the tracker. The two pointers set in the constructor are the
 * bridge's whole state, and Init() puts the bridge in place as a decorator.
 */
#include "kit/metrics/acquisition/AuthenticationFlowUserAcquisitionBridge.h"

#include "kit/logger/Log.h"
#include "kit/services/identity/IdentityServiceUtils.h"
#include "kit/tasks/QTaskExtensions.h"

namespace Qorva::UserAcquisition::Bridges {

using namespace Authentication;
using Identity::AuthenticationMethod;

AuthenticationFlowUserAcquisitionBridge::AuthenticationFlowUserAcquisitionBridge(
    std::shared_ptr<AuthenticationFlowBase> authenticationFlow, std::shared_ptr<UATrackerBase> userAcquisitionTracker)
    : _authenticationFlow(std::move(authenticationFlow)), _userAcquisitionTracker(std::move(userAcquisitionTracker)) {
    // Checks the member, since the parameter has already been moved from and would read as null
    // here. The tracker gets no check because RegisterOnSuccess() copes with a null one.
    Preconditions::NotNull(_authenticationFlow, "authenticationFlow");
}

LoginTask AuthenticationFlowUserAcquisitionBridge::Login(bool frictionlessRecover) {
    return _authenticationFlow->Login(frictionlessRecover);
}

LoginTask AuthenticationFlowUserAcquisitionBridge::Login(std::optional<AccountDetails> accountDetails) {
    return _authenticationFlow->Login(std::move(accountDetails));
}

// Reports nothing even with createGameAccountIfNotFound set: registrations come from Attach()
// alone.
LoginTask AuthenticationFlowUserAcquisitionBridge::Login(AuthenticationMethod authMethod,
                                                         bool createGameAccountIfNotFound) {
    return _authenticationFlow->Login(authMethod, createGameAccountIfNotFound);
}

LoginTask AuthenticationFlowUserAcquisitionBridge::Login(std::optional<Identity::SsoToken> ssoToken,
                                                         bool createGameAccountIfNotFound) {
    return _authenticationFlow->Login(std::move(ssoToken), createGameAccountIfNotFound);
}

LoginTask AuthenticationFlowUserAcquisitionBridge::Login(std::optional<LoginCredentials> loginCredentials,
                                                         bool createGameAccountIfNotFound) {
    return _authenticationFlow->Login(std::move(loginCredentials), createGameAccountIfNotFound);
}

LoginTask AuthenticationFlowUserAcquisitionBridge::LoginNew(bool frictionlessRecover) {
    return _authenticationFlow->LoginNew(frictionlessRecover);
}

LoginTask AuthenticationFlowUserAcquisitionBridge::LoginExisting() {
    return _authenticationFlow->LoginExisting();
}

AttachTask AuthenticationFlowUserAcquisitionBridge::Attach(AuthenticationMethod authMethod) {
    return RegisterOnSuccess(_authenticationFlow->Attach(authMethod), {authMethod});
}

AttachTask AuthenticationFlowUserAcquisitionBridge::Attach(std::optional<Identity::SsoToken> ssoToken) {
    // The methods are copied out before the token is moved into the flow below. No token, or a
    // token without contexts, leaves the list empty, so a success then reports nothing.
    std::vector<AuthenticationMethod> methods;
    if (ssoToken && ssoToken->AuthenticationContexts)
        methods.assign(ssoToken->AuthenticationContexts->begin(), ssoToken->AuthenticationContexts->end());
    return RegisterOnSuccess(_authenticationFlow->Attach(std::move(ssoToken)), std::move(methods));
}

ImpersonateTask AuthenticationFlowUserAcquisitionBridge::Impersonate(
    std::optional<Identity::AccountImpersonated> impersonated) {
    return _authenticationFlow->Impersonate(std::move(impersonated));
}

LoginTask AuthenticationFlowUserAcquisitionBridge::RecoverWithCredentials(
    std::optional<Identity::InstallCredentials> installCredentials) {
    return _authenticationFlow->RecoverWithCredentials(std::move(installCredentials));
}

// Yields an AttachTask as Attach() does, but skips RegisterOnSuccess(), so a changed email is not
// reported as a registration.
AttachTask AuthenticationFlowUserAcquisitionBridge::UpdateEmail() {
    return _authenticationFlow->UpdateEmail();
}

VerifyTask AuthenticationFlowUserAcquisitionBridge::VerifyAccount() {
    return _authenticationFlow->VerifyAccount();
}

LogoutTask AuthenticationFlowUserAcquisitionBridge::Logout() {
    return _authenticationFlow->Logout();
}

std::vector<LoginChannelPtr> AuthenticationFlowUserAcquisitionBridge::LoginChannels() const {
    return _authenticationFlow->LoginChannels();
}

std::optional<AccountDetails> AuthenticationFlowUserAcquisitionBridge::Account() const {
    return _authenticationFlow->Account();
}

// Leaves the tracker undisposed, as the bridge merely shares it with the container that Init()
// takes it from.
void AuthenticationFlowUserAcquisitionBridge::OnDispose() {
    _authenticationFlow->Dispose();
}

AttachTask AuthenticationFlowUserAcquisitionBridge::RegisterOnSuccess(const AttachTask& attached,
                                                                      std::vector<AuthenticationMethod> methods) const {
    // The callback holds its own copies of the tracker pointer and the methods and does not
    // capture this, so it does not depend on the bridge still being alive.
    return QTaskExtensions::CallbackOrForwardErrors(
        attached, [tracker = _userAcquisitionTracker, methods = std::move(methods)](const AttachTask& ended) {
            const AttachResult& result = ended.Result();
            if (!result.PeekSuccessful() || !tracker) return result;
            // The login has happened: what befalls its report must not turn it into a failure.
            try {
                // One try covers the whole loop: if the second of three methods throws, the first
                // has been reported, the third is not, and a single error is logged.
                for (const auto method : methods)
                    tracker->OnRegistration(Identity::IdentityServiceUtils::ToSnid(method));
            } catch (...) {
                Log<AuthenticationFlowUserAcquisitionBridge>::Error(std::current_exception(),
                                                                    "Reporting a registration failed");
            }
            return result;
        });
}

void QdkDependencyMetricsUserAcquisitionAuthenticationEngine::Init(Qdk::Builder& builder) {
    builder.AddDecorator<AuthenticationFlowBase>(
        [](const Qdk::Initializer& qdk,
           std::shared_ptr<AuthenticationFlowBase> flow) -> std::shared_ptr<AuthenticationFlowBase> {
            // The tracker is looked up when the decorator runs, not when Init() registers it.
            return std::make_shared<AuthenticationFlowUserAcquisitionBridge>(std::move(flow), qdk.Get<UATrackerBase>());
        });
}

}  // namespace Qorva::UserAcquisition::Bridges
