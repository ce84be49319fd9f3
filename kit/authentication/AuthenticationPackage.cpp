/*
 * Puts together the objects of authentication: settings, account store, single sign-on token
 * store, tracking, login flow and migration flow. They are either handed in ready-made and checked
 * by Keep, built by the long constructor from the packages of other services, or registered as
 * factories with a Qdk builder. The constructors put the result into _parts, and a failed check
 * leaves _parts unfilled while the package object itself still comes into being. The order of
 * building follows the dependencies, stores and tracking first, then the login flow, then the
 * migration flow, and OnDispose goes the opposite way.
 */
#include "kit/authentication/AuthenticationPackage.h"

#include "kit/foundation/checks/MultiPreconditions.h"

namespace Qorva::Authentication {

// Takes the parts all together or not at all: one missing required part leaves _parts untouched.
// Under kAll six parts are required; under kObjects settings and migrationFlow may be null, so
// code that reads those two must expect that.
void detail::AuthenticationPackageParts::Keep(Required required, Parts parts) {
    const bool all = required == Required::kAll;
    // Gathers the checks and is asked for the outcome once at the end, so a second missing
    // argument is checked too, not just the first.
    MultiPreconditions checks;
    if (all) checks.NotNull(parts.settings, "settings");
    checks.NotNull(parts.accountStore, "accountStore");
    checks.NotNull(parts.ssoTokenStore, "ssoTokenStore");
    checks.NotNull(parts.tracking, "tracking");
    checks.NotNull(parts.authenticationFlow, "authenticationFlow");
    if (all) checks.NotNull(parts.migrationFlow, "migrationFlow");
    if (checks.IsSuccessful()) _parts = std::move(parts);
}

AuthenticationContainerPackage::AuthenticationContainerPackage(
    std::shared_ptr<AuthenticationFlowSettings> settings, std::shared_ptr<AccountStoreBase> accountStore,
    std::shared_ptr<SingularSsoTokenStoreBase> ssoTokenStore, std::shared_ptr<AuthenticationFlowTrackingBase> tracking,
    std::shared_ptr<AuthenticationFlowBase> authenticationFlow, std::shared_ptr<MigrationFlowBase> migrationFlow) {
    // The braces fill Parts by position, so this order must follow the order of its fields.
    Keep(Required::kAll, {std::move(settings), std::move(accountStore), std::move(ssoTokenStore), std::move(tracking),
                          std::move(authenticationFlow), std::move(migrationFlow)});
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
    // Must come before the first use of the arguments, since the lines below dereference the
    // packages without further checks. The constructor still completes here, with empty parts.
    if (!checks.IsSuccessful()) return;
    // Read once and passed to both stores, so that they work with the same app id. A missing id
    // becomes empty text instead of an exception.
    const std::string appId = servicesCommon->Settings()->QorvaAppId.value_or("");
    _parts.settings = std::move(settings);
    _parts.accountStore = std::make_shared<AccountStorePreferences>(preferences, appId);
    // CreateTokenStore makes the actual store and the wrapper presents it as a single one.
    // DisableSso has to be read through _parts.settings, because the parameter was moved from
    // above and is null by now.
    _parts.ssoTokenStore = std::make_shared<SingularSsoTokenStoreWrappingMultiple>(
        SsoTokenStoreFactory().CreateTokenStore(preferences, appId, _parts.settings->DisableSso));
    _parts.tracking = std::make_shared<AuthenticationFlowTracking>(trackPackage->Service());
    // Kept in a local of its concrete type, because MigrationFlow::Create is given this same
    // object for both of its last two parameters.
    const auto flow = AuthenticationFlow::Create(_parts.settings, _parts.accountStore, _parts.ssoTokenStore,
                                                 _parts.tracking, identityPackage->Service(),
                                                 messagingPackage->Service(), servicesCommon->Client(), loginChannels);
    _parts.authenticationFlow = flow;
    _parts.migrationFlow =
        Authentication::MigrationFlow::Create(_parts.settings, identityPackage->Service(), flow, flow);
}

AuthenticationPackage::AuthenticationPackage(std::shared_ptr<AuthenticationFlowSettings> settings,
                                             std::shared_ptr<AccountStoreBase> accountStore,
                                             std::shared_ptr<SingularSsoTokenStoreBase> ssoTokenStore,
                                             std::shared_ptr<AuthenticationFlowTrackingBase> tracking,
                                             std::shared_ptr<AuthenticationFlowBase> authenticationFlow) {
    // No migration flow is passed, and kObjects accepts that as well as null settings.
    Keep(Required::kObjects, {std::move(settings), std::move(accountStore), std::move(ssoTokenStore),
                              std::move(tracking), std::move(authenticationFlow), nullptr});
}

AuthenticationPackage::AuthenticationPackage(std::shared_ptr<AccountStoreBase> accountStore,
                                             std::shared_ptr<SingularSsoTokenStoreBase> ssoTokenStore,
                                             std::shared_ptr<AuthenticationFlowTrackingBase> tracking,
                                             std::shared_ptr<AuthenticationFlowBase> authenticationFlow)
    : AuthenticationPackage(nullptr, std::move(accountStore), std::move(ssoTokenStore), std::move(tracking),
                            std::move(authenticationFlow)) {}

// Users go before what they use: the migration flow before the login flow, and both before
// tracking and the stores. The null test is needed, since a package built from ready-made objects
// has no migration flow and one whose checks failed has no parts at all. The array holds its own
// references, so no part is destroyed during the loop. Settings are not disposed.
void AuthenticationPackage::OnDispose() {
    const std::shared_ptr<IDisposable> parts[] = {_parts.migrationFlow, _parts.authenticationFlow, _parts.tracking,
                                                  _parts.ssoTokenStore, _parts.accountStore};
    for (const auto& part : parts)
        if (part) part->Dispose();
}

// Registers how each object is made; the factories fetch what they need from the Initializer when
// they run. This path mirrors the long constructor of AuthenticationPackage, so a new dependency
// of a store or flow has to be added in both places.
void QdkDependencyAuthentication::Init(Qdk::Builder& builder) {
    builder.SetFactory<AuthenticationFlowSettings>([](const Qdk::Initializer&) {
        return AuthenticationFlowSettings::Builder(std::make_shared<AuthenticationFlowCallbacksNoOp>()).Build();
    });
    // The types after the first two are the constructor arguments of
    // AuthenticationContainerPackage in their order; a change to that constructor must be repeated
    // here.
    builder.SetType<AuthenticationPackageBase, AuthenticationContainerPackage, AuthenticationFlowSettings,
                    AccountStoreBase, SingularSsoTokenStoreBase, AuthenticationFlowTrackingBase, AuthenticationFlowBase,
                    MigrationFlowBase>();
    builder.SetFactory<AccountStoreBase>([](const Qdk::Initializer& qdk) {
        // The app id comes from QdkSettings here, whereas the long constructor takes it from the
        // settings of the common services package.
        return std::make_shared<AccountStorePreferences>(qdk.Get<PreferencesBase>(), qdk.Get<QdkSettings>()->appId);
    });
    // Two stages: the wrapper is registered with SsoTokenStoreBase as its dependency, and the
    // factory below supplies that inner store through the registered SsoTokenStoreFactoryBase.
    builder.SetType<SingularSsoTokenStoreBase, SingularSsoTokenStoreWrappingMultiple, SsoTokenStoreBase>();
    builder.SetType<SsoTokenStoreFactoryBase, SsoTokenStoreFactory>();
    builder.SetFactory<SsoTokenStoreBase>([](const Qdk::Initializer& qdk) {
        return qdk.Get<SsoTokenStoreFactoryBase>()->CreateTokenStore(qdk.Get<PreferencesBase>(),
                                                                     qdk.Get<QdkSettings>()->appId,
                                                                     qdk.Get<AuthenticationFlowSettings>()->DisableSso);
    });
    builder.SetType<AuthenticationFlowTrackingBase, AuthenticationFlowTracking, Track::TrackServiceBase>();
    // Registers a finished, default-constructed object rather than a factory.
    builder.Set<LoginChannels>(std::make_shared<LoginChannels>());
    // Registered under the concrete type, because the migration flow's factory below asks for
    // AuthenticationFlow and not for its base.
    builder.SetFactory<AuthenticationFlow>([](const Qdk::Initializer& qdk) {
        // Create takes an optional value, not a pointer, so the channels are copied at this
        // moment; a null pointer becomes an empty optional.
        const auto channels = qdk.Get<LoginChannels>();
        return AuthenticationFlow::Create(
            qdk.Get<AuthenticationFlowSettings>(), qdk.Get<AccountStoreBase>(), qdk.Get<SingularSsoTokenStoreBase>(),
            qdk.Get<AuthenticationFlowTrackingBase>(), qdk.Get<Identity::IdentityServiceBase>(),
            qdk.Get<Messaging::MessagingServiceBase>(), qdk.Get<ServiceClientBase>(),
            channels ? std::optional(*channels) : std::nullopt);
    });
    // Lets requests for the base type lead to the registration above, without a second factory for
    // the flow.
    builder.SetAlias<AuthenticationFlowBase, AuthenticationFlow>();
    builder.SetFactory<MigrationFlowBase>([](const Qdk::Initializer& qdk) {
        const auto flow = qdk.Get<AuthenticationFlow>();
        return MigrationFlow::Create(qdk.Get<AuthenticationFlowSettings>(), qdk.Get<Identity::IdentityServiceBase>(),
                                     flow, flow);
    });
}

// States a rule between two modules: where the first is present, the second is required too. They
// are named by text, so the compiler does not notice when a module is renamed. The two adjacent
// literals of the second name join without a separator, which is why the first ends in a dot.
std::vector<Qdk::DependencyUnion> QdkDependencyAuthentication::DependencyUnions() const {
    return {
        {.ifPresent = "Qorva.Sarvel.Metrics.UserAcquisition.Engine.Source.QdkDependencyMetricsUserAcquisitionEngine",
         .thenRequired = "Qorva.Sarvel.Metrics.UserAcquisition.Authentication.Engine.Source."
                         "QdkDependencyMetricsUserAcquisitionAuthenticationEngine"}};
}

}  // namespace Qorva::Authentication
