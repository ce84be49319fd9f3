#include "kit/authentication/AuthenticationPackage.h"

#include "kit/foundation/checks/MultiPreconditions.h"

namespace Qorva::Authentication {

AuthenticationContainerPackage::AuthenticationContainerPackage(
    std::shared_ptr<AuthenticationFlowSettings> settings, std::shared_ptr<AccountStoreBase> accountStore,
    std::shared_ptr<SingularSsoTokenStoreBase> ssoTokenStore, std::shared_ptr<AuthenticationFlowTrackingBase> tracking,
    std::shared_ptr<AuthenticationFlowBase> authenticationFlow, std::shared_ptr<MigrationFlowBase> migrationFlow) {
    MultiPreconditions checks;
    checks.NotNull(settings, "settings");
    checks.NotNull(accountStore, "accountStore");
    checks.NotNull(ssoTokenStore, "ssoTokenStore");
    checks.NotNull(tracking, "tracking");
    checks.NotNull(authenticationFlow, "authenticationFlow");
    checks.NotNull(migrationFlow, "migrationFlow");
    if (!checks.IsSuccessful()) return;
    _settings = std::move(settings);
    _accountStore = std::move(accountStore);
    _ssoTokenStore = std::move(ssoTokenStore);
    _tracking = std::move(tracking);
    _authenticationFlow = std::move(authenticationFlow);
    _migrationFlow = std::move(migrationFlow);
}

AuthenticationPackage::AuthenticationPackage(std::shared_ptr<AuthenticationFlowSettings> settings,
                                             const std::shared_ptr<Identity::IdentityPackageBase>& identityPackage,
                                             const std::shared_ptr<Messaging::MessagingPackageBase>& messagingPackage,
                                             const std::shared_ptr<Track::TrackPackageBase>& trackPackage,
                                             const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon,
                                             std::shared_ptr<PreferencesBase> preferences,
                                             const std::optional<Authentication::LoginChannels>& loginChannels) {
    MultiPreconditions checks;
    checks.NotNull(settings, "settings");
    checks.NotNull(identityPackage, "identityPackage");
    checks.NotNull(messagingPackage, "messagingPackage");
    checks.NotNull(trackPackage, "trackPackage");
    checks.NotNull(servicesCommon, "servicesCommon");
    checks.NotNull(preferences, "preferences");
    checks.NotNullStruct(loginChannels, "loginChannels");
    if (!checks.IsSuccessful()) return;
    const std::string appId = servicesCommon->Settings()->QorvaAppId.value_or("");
    _settings = std::move(settings);
    _accountStore = std::make_shared<AccountStorePreferences>(preferences, appId);
    _ssoTokenStore = std::make_shared<SingularSsoTokenStoreWrappingMultiple>(
        SsoTokenStoreFactory().CreateTokenStore(preferences, appId, _settings->DisableSso));
    _tracking = std::make_shared<AuthenticationFlowTracking>(trackPackage->Service());
    const auto flow = std::make_shared<AuthenticationFlow>(_settings, _accountStore, _ssoTokenStore, _tracking,
                                                           identityPackage->Service(), messagingPackage->Service(),
                                                           servicesCommon->Client(), loginChannels);
    _authenticationFlow = flow;
    _migrationFlow = std::make_shared<Authentication::MigrationFlow>(_settings, identityPackage->Service(), flow, flow);
}

AuthenticationPackage::AuthenticationPackage(std::shared_ptr<AuthenticationFlowSettings> settings,
                                             std::shared_ptr<AccountStoreBase> accountStore,
                                             std::shared_ptr<SingularSsoTokenStoreBase> ssoTokenStore,
                                             std::shared_ptr<AuthenticationFlowTrackingBase> tracking,
                                             std::shared_ptr<AuthenticationFlowBase> authenticationFlow) {
    MultiPreconditions checks;
    checks.NotNull(accountStore, "accountStore");
    checks.NotNull(ssoTokenStore, "ssoTokenStore");
    checks.NotNull(tracking, "tracking");
    checks.NotNull(authenticationFlow, "authenticationFlow");
    if (!checks.IsSuccessful()) return;
    _settings = std::move(settings);
    _accountStore = std::move(accountStore);
    _ssoTokenStore = std::move(ssoTokenStore);
    _tracking = std::move(tracking);
    _authenticationFlow = std::move(authenticationFlow);
}

AuthenticationPackage::AuthenticationPackage(std::shared_ptr<AccountStoreBase> accountStore,
                                             std::shared_ptr<SingularSsoTokenStoreBase> ssoTokenStore,
                                             std::shared_ptr<AuthenticationFlowTrackingBase> tracking,
                                             std::shared_ptr<AuthenticationFlowBase> authenticationFlow)
    : AuthenticationPackage(nullptr, std::move(accountStore), std::move(ssoTokenStore), std::move(tracking),
                            std::move(authenticationFlow)) {}

void AuthenticationPackage::OnDispose() {
    const std::shared_ptr<IDisposable> parts[] = {_migrationFlow, _authenticationFlow, _tracking, _ssoTokenStore,
                                                  _accountStore};
    for (const auto& part : parts)
        if (part) part->Dispose();
}

void QdkDependencyAuthentication::Init(Qdk::Builder& builder) {
    builder.SetFactory<AuthenticationFlowSettings>([](const Qdk::Initializer&) {
        return AuthenticationFlowSettings::Builder(std::make_shared<AuthenticationFlowCallbacksNoOp>()).Build();
    });
    builder.SetType<AuthenticationPackageBase, AuthenticationContainerPackage, AuthenticationFlowSettings,
                    AccountStoreBase, SingularSsoTokenStoreBase, AuthenticationFlowTrackingBase, AuthenticationFlowBase,
                    MigrationFlowBase>();
    builder.SetFactory<AccountStoreBase>([](const Qdk::Initializer& qdk) {
        return std::make_shared<AccountStorePreferences>(qdk.Get<PreferencesBase>(), qdk.Get<QdkSettings>()->appId);
    });
    builder.SetType<SingularSsoTokenStoreBase, SingularSsoTokenStoreWrappingMultiple, SsoTokenStoreBase>();
    builder.SetType<SsoTokenStoreFactoryBase, SsoTokenStoreFactory>();
    builder.SetFactory<SsoTokenStoreBase>([](const Qdk::Initializer& qdk) {
        return qdk.Get<SsoTokenStoreFactoryBase>()->CreateTokenStore(qdk.Get<PreferencesBase>(),
                                                                     qdk.Get<QdkSettings>()->appId,
                                                                     qdk.Get<AuthenticationFlowSettings>()->DisableSso);
    });
    builder.SetType<AuthenticationFlowTrackingBase, AuthenticationFlowTracking, Track::TrackServiceBase>();
    builder.Set<LoginChannels>(std::make_shared<LoginChannels>());
    builder.SetFactory<AuthenticationFlow>([](const Qdk::Initializer& qdk) {
        const auto channels = qdk.Get<LoginChannels>();
        return std::make_shared<AuthenticationFlow>(
            qdk.Get<AuthenticationFlowSettings>(), qdk.Get<AccountStoreBase>(), qdk.Get<SingularSsoTokenStoreBase>(),
            qdk.Get<AuthenticationFlowTrackingBase>(), qdk.Get<Identity::IdentityServiceBase>(),
            qdk.Get<Messaging::MessagingServiceBase>(), qdk.Get<ServiceClientBase>(),
            channels ? std::optional(*channels) : std::nullopt);
    });
    builder.SetAlias<AuthenticationFlowBase, AuthenticationFlow>();
    builder.SetFactory<MigrationFlowBase>([](const Qdk::Initializer& qdk) {
        const auto flow = qdk.Get<AuthenticationFlow>();
        return std::make_shared<MigrationFlow>(qdk.Get<AuthenticationFlowSettings>(),
                                               qdk.Get<Identity::IdentityServiceBase>(), flow, flow);
    });
}

std::vector<Qdk::DependencyUnion> QdkDependencyAuthentication::DependencyUnions() const {
    return {
        {.ifPresent = "Qorva.Sarvel.Metrics.UserAcquisition.Engine.Source.QdkDependencyMetricsUserAcquisitionEngine",
         .thenRequired = "Qorva.Sarvel.Metrics.UserAcquisition.Authentication.Engine.Source."
                         "QdkDependencyMetricsUserAcquisitionAuthenticationEngine"}};
}

}  // namespace Qorva::Authentication
