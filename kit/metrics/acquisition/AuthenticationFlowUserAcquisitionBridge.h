// AuthenticationFlowUserAcquisitionBridge: the authentication flow as the container hands it out beside user
// acquisition. It reports each login method that a successful Attach() secures as a registration to the tracker, and
// otherwise passes every call through unchanged.
#pragma once

#include "kit/authentication/AuthenticationPackage.h"
#include "kit/metrics/acquisition/UserAcquisitionPackage.h"

namespace Qorva::UserAcquisition::Bridges {

/// The flow's results are passed on unchanged, and are not marked as checked. Registrations are reported on the
/// thread that ends the flow's task; a tracker that refuses one, throws or is null leaves the result alone.
class AuthenticationFlowUserAcquisitionBridge final : public Authentication::AuthenticationFlowBase {
public:
    static constexpr std::string_view kTypeName =
        "Qorva.Metrics.UserAcquisition.Authentication.Engine.AuthenticationFlowUserAcquisitionBridge";

    AuthenticationFlowUserAcquisitionBridge(std::shared_ptr<Authentication::AuthenticationFlowBase> authenticationFlow,
                                            std::shared_ptr<UATrackerBase> userAcquisitionTracker);

    Authentication::LoginTask Login(bool frictionlessRecover) override;
    Authentication::LoginTask Login(std::optional<Authentication::AccountDetails> accountDetails) override;
    Authentication::LoginTask Login(Identity::AuthenticationMethod authMethod,
                                    bool createGameAccountIfNotFound) override;
    Authentication::LoginTask Login(std::optional<Identity::SsoToken> ssoToken,
                                    bool createGameAccountIfNotFound) override;
    Authentication::LoginTask Login(std::optional<Authentication::LoginCredentials> loginCredentials,
                                    bool createGameAccountIfNotFound) override;
    Authentication::LoginTask LoginNew(bool frictionlessRecover) override;
    Authentication::LoginTask LoginExisting() override;
    /// A success reports the method's network.
    Authentication::AttachTask Attach(Identity::AuthenticationMethod authMethod) override;
    /// A success reports the network of each method in the token's contexts, in their order, repeats included.
    Authentication::AttachTask Attach(std::optional<Identity::SsoToken> ssoToken) override;
    Authentication::ImpersonateTask Impersonate(std::optional<Identity::AccountImpersonated> impersonated) override;
    Authentication::LoginTask RecoverWithCredentials(
        std::optional<Identity::InstallCredentials> installCredentials) override;
    Authentication::AttachTask UpdateEmail() override;
    Authentication::VerifyTask VerifyAccount() override;
    Authentication::LogoutTask Logout() override;
    std::vector<Authentication::LoginChannelPtr> LoginChannels() const override;
    std::optional<Authentication::AccountDetails> Account() const override;

private:
    /// Disposes the decorated flow.
    void OnDispose() override;

    Authentication::AttachTask RegisterOnSuccess(const Authentication::AttachTask& attached,
                                                 std::vector<Identity::AuthenticationMethod> methods) const;

    std::shared_ptr<Authentication::AuthenticationFlowBase> _authenticationFlow;
    std::shared_ptr<UATrackerBase> _userAcquisitionTracker;
};

/// Hands out the container's authentication flow wrapped in the bridge over the container's tracker.
class QdkDependencyMetricsUserAcquisitionAuthenticationEngine final
    : public Qdk::Dependency<Authentication::QdkDependencyAuthentication,
                             Engine::QdkDependencyMetricsUserAcquisitionEngine> {
public:
    static constexpr std::string_view kTypeName =
        "Qorva.Metrics.UserAcquisition.Authentication.Engine.QdkDependencyMetricsUserAcquisitionAuthenticationEngine";

    void Init(Qdk::Builder& builder) override;
};

}  // namespace Qorva::UserAcquisition::Bridges
