// The authentication objects wired together: the package that the game and the facade see, and the module that
// registers them in the kit's container. The game takes Flow() and calls Login(true) at start-up.
#pragma once

#include "kit/authentication/AuthenticationFlow.h"
#include "kit/authentication/MigrationFlow.h"
#include "kit/foundation/container/CoreModules.h"
#include "kit/platform/DeviceInformation.h"
#include "kit/services/common/ServicesCommonPackage.h"
#include "kit/services/identity/IdentityPackage.h"
#include "kit/services/messaging/MessagingPackage.h"
#include "kit/services/track/TrackPackage.h"

namespace Qorva::Authentication {

/// Null parts fail a precondition; such a package answers null throughout.
class AuthenticationPackageBase : public Disposable {
public:
    static constexpr std::string_view kTypeName = "Qorva.Authentication.AuthenticationPackageBase";

    virtual std::shared_ptr<AccountStoreBase> AccountStore() const = 0;
    virtual std::shared_ptr<SingularSsoTokenStoreBase> SsoTokenStore() const = 0;
    virtual std::shared_ptr<AuthenticationFlowTrackingBase> Tracking() const = 0;
    virtual std::shared_ptr<AuthenticationFlowBase> Flow() const = 0;
    virtual std::shared_ptr<MigrationFlowBase> MigrationFlow() const = 0;
    virtual std::shared_ptr<AuthenticationFlowSettings> Settings() const = 0;
};

namespace detail {

/// What the two packages below keep and answer with.
class AuthenticationPackageParts : public AuthenticationPackageBase {
public:
    std::shared_ptr<AccountStoreBase> AccountStore() const override { return _parts.accountStore; }
    std::shared_ptr<SingularSsoTokenStoreBase> SsoTokenStore() const override { return _parts.ssoTokenStore; }
    std::shared_ptr<AuthenticationFlowTrackingBase> Tracking() const override { return _parts.tracking; }
    std::shared_ptr<AuthenticationFlowBase> Flow() const override { return _parts.authenticationFlow; }
    std::shared_ptr<MigrationFlowBase> MigrationFlow() const override { return _parts.migrationFlow; }
    std::shared_ptr<AuthenticationFlowSettings> Settings() const override { return _parts.settings; }

protected:
    struct Parts {
        std::shared_ptr<AuthenticationFlowSettings> settings;
        std::shared_ptr<AccountStoreBase> accountStore;
        std::shared_ptr<SingularSsoTokenStoreBase> ssoTokenStore;
        std::shared_ptr<AuthenticationFlowTrackingBase> tracking;
        std::shared_ptr<AuthenticationFlowBase> authenticationFlow;
        std::shared_ptr<MigrationFlowBase> migrationFlow;
    };

    /// Which parts must not be null: every one, or the two stores, the tracking and the flow.
    enum class Required { kAll, kObjects };

    /// Keeps `parts` unless one that is `required` is null. Each null one fails a precondition, in the order of Parts,
    /// and then nothing is kept.
    void Keep(Required required, Parts parts);

    Parts _parts;
};

}  // namespace detail

/// Over the objects of a container, which disposes each of them itself.
class AuthenticationContainerPackage final : public detail::AuthenticationPackageParts {
public:
    AuthenticationContainerPackage(std::shared_ptr<AuthenticationFlowSettings> settings,
                                   std::shared_ptr<AccountStoreBase> accountStore,
                                   std::shared_ptr<SingularSsoTokenStoreBase> ssoTokenStore,
                                   std::shared_ptr<AuthenticationFlowTrackingBase> tracking,
                                   std::shared_ptr<AuthenticationFlowBase> authenticationFlow,
                                   std::shared_ptr<MigrationFlowBase> migrationFlow);
};

/// For use without a container: it builds its own parts from the packages below it, owns them and disposes them.
/// Nothing in the kit makes one.
class AuthenticationPackage final : public detail::AuthenticationPackageParts {
public:
    AuthenticationPackage(std::shared_ptr<AuthenticationFlowSettings> settings,
                          const std::shared_ptr<Identity::IdentityPackageBase>& identityPackage,
                          const std::shared_ptr<Messaging::MessagingPackageBase>& messagingPackage,
                          const std::shared_ptr<Track::TrackPackageBase>& trackPackage,
                          const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon,
                          std::shared_ptr<PreferencesBase> preferences,
                          const std::optional<Authentication::LoginChannels>& loginChannels);
    /// Over parts made elsewhere, which it owns and disposes all the same; there is no migration flow. Only the four
    /// objects are checked: without one of them it keeps nothing, the settings neither.
    AuthenticationPackage(std::shared_ptr<AuthenticationFlowSettings> settings,
                          std::shared_ptr<AccountStoreBase> accountStore,
                          std::shared_ptr<SingularSsoTokenStoreBase> ssoTokenStore,
                          std::shared_ptr<AuthenticationFlowTrackingBase> tracking,
                          std::shared_ptr<AuthenticationFlowBase> authenticationFlow);
    /// The same, without settings.
    AuthenticationPackage(std::shared_ptr<AccountStoreBase> accountStore,
                          std::shared_ptr<SingularSsoTokenStoreBase> ssoTokenStore,
                          std::shared_ptr<AuthenticationFlowTrackingBase> tracking,
                          std::shared_ptr<AuthenticationFlowBase> authenticationFlow);

private:
    /// The migration flow, the authentication flow, the tracking and the two stores, in this order.
    void OnDispose() override;
};

/// The settings (the defaults over AuthenticationFlowCallbacksNoOp), the account store, the sign-on stores, the
/// tracking, an empty LoginChannels, the flow and the migration flow, and the package over them. The facade replaces
/// the settings and the login channels with the game's.
class QdkDependencyAuthentication final
    : public Qdk::Dependency<QdkDependencyCorePlatform, QdkDependencyCoreUtil, QdkDependencyServicesCommon,
                             Identity::Impl::QdkDependencyServicesIdentity, Messaging::QdkDependencyServicesMessaging,
                             Track::QdkDependencyServicesTrack> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Authentication.QdkDependencyAuthentication";

    void Init(Qdk::Builder& builder) override;
    std::vector<Qdk::DependencyUnion> DependencyUnions() const override;
};

}  // namespace Qorva::Authentication
