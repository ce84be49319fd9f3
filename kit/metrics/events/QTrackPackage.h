// QTrackPackage: the QTrack core and its twelve feature loggers over one shared state, and the module that puts them
// into the kit's container. The core keeps the track service's app-load id in step with the app's life, sends a visit
// at every start and resume, and an install once per account network and device platform.
#pragma once

#include "kit/foundation/container/Qdk.h"
#include "kit/metrics/events/QTrackLoggers.h"
#include "kit/platform/DeviceInformation.h"
#include "kit/services/track/TrackPackage.h"

namespace Qorva::QTrack {

/// Each operation answers whether it did its work; callers may ignore that. Nothing throws.
class QTrackCoreBase : public QTrackBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.QTrack.QTrackCoreBase";

    virtual bool OnAppStarted() = 0;
    virtual bool OnAppShutdown() = 0;
    virtual bool OnAppPaused() = 0;
    virtual bool OnAppResumed() = 0;
    virtual bool OnCrash(const std::string& crashInfo) = 0;
    virtual bool OnStartInteractive(const std::string& userData) = 0;
    virtual bool OnStopInteractive() = 0;
    virtual bool OnAppLocaleUpdate(const Text& localeType, const Text& localeValue) = 0;
    virtual bool OnUserAuthenticated() = 0;
};

class QTrackCore final : public QTrackCoreBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.QTrack.QTrackCore";
    static constexpr std::string_view PREFS_INSTALL_KEY = "Qorva_QDK_20_Services_Track_Install";

    explicit QTrackCore(std::shared_ptr<QTrackSharedState> sharedState);

    bool OnAppStarted() override;
    bool OnAppShutdown() override;
    bool OnAppPaused() override;
    bool OnAppResumed() override;
    bool OnCrash(const std::string& crashInfo) override;
    bool OnStartInteractive(const std::string& userData) override;
    bool OnStopInteractive() override;
    bool OnAppLocaleUpdate(const Text& localeType, const Text& localeValue) override;
    /// Sends the install of this network and device, unless one was accepted before; the key that remembers it is
    /// written only once the install was accepted.
    bool OnUserAuthenticated() override;

private:
    enum class AppLoadStep { Initialize, Refresh };
    bool AppLoadId(AppLoadStep step, std::string_view action);
    /// False, after a failed precondition, for a core over a shared state that kept nothing.
    bool IsWired() const;
    /// The session of the common package's client; null when there is no client or no session.
    ServiceSessionPtr Session() const;
    bool Visit();

    std::shared_ptr<QTrackSharedState> _sharedState;
    std::atomic<bool> _isGameActive = false;
};

class QTrackPackageBase : public Disposable {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.QTrack.QTrackPackageBase";

    // Null for a package whose inputs were missing.
    virtual std::shared_ptr<QTrackAdjustBase> Adjust() const = 0;
    virtual std::shared_ptr<QTrackDemographicsBase> Demographics() const = 0;
    virtual std::shared_ptr<QTrackEconomyBase> Economy() const = 0;
    virtual std::shared_ptr<QTrackGraphBase> Graph() const = 0;
    virtual std::shared_ptr<QTrackGuildsBase> Guilds() const = 0;
    virtual std::shared_ptr<QTrackInAppPurchaseBase> InAppPurchase() const = 0;
    virtual std::shared_ptr<QTrackInstallBase> Install() const = 0;
    virtual std::shared_ptr<QTrackLocaleBase> Locale() const = 0;
    virtual std::shared_ptr<QTrackMessagingBase> Messaging() const = 0;
    virtual std::shared_ptr<QTrackCoreBase> Core() const = 0;
    virtual std::shared_ptr<QTrackSocialBase> Social() const = 0;
    virtual std::shared_ptr<QTrackTermsOfServiceBase> TermsOfService() const = 0;
    virtual std::shared_ptr<QTrackVisitBase> Visit() const = 0;
};

/// Owns its shared state, core and loggers, and disposes them.
class QTrackPackage final : public QTrackPackageBase {
public:
    /// With an input missing, or a track package already disposed, a precondition fails and the package holds
    /// nothing.
    QTrackPackage(std::shared_ptr<const QTrackSettings> settings, const std::shared_ptr<Track::TrackPackageBase>& track,
                  std::shared_ptr<PreferencesBase> preferences,
                  std::shared_ptr<ServicesCommonPackageBase> servicesCommon);

    std::shared_ptr<QTrackAdjustBase> Adjust() const override { return _adjust; }
    std::shared_ptr<QTrackDemographicsBase> Demographics() const override { return _demographics; }
    std::shared_ptr<QTrackEconomyBase> Economy() const override { return _economy; }
    std::shared_ptr<QTrackGraphBase> Graph() const override { return _graph; }
    std::shared_ptr<QTrackGuildsBase> Guilds() const override { return _guilds; }
    std::shared_ptr<QTrackInAppPurchaseBase> InAppPurchase() const override { return _inAppPurchase; }
    std::shared_ptr<QTrackInstallBase> Install() const override { return _install; }
    std::shared_ptr<QTrackLocaleBase> Locale() const override { return _locale; }
    std::shared_ptr<QTrackMessagingBase> Messaging() const override { return _messaging; }
    std::shared_ptr<QTrackCoreBase> Core() const override { return _core; }
    std::shared_ptr<QTrackSocialBase> Social() const override { return _social; }
    std::shared_ptr<QTrackTermsOfServiceBase> TermsOfService() const override { return _termsOfService; }
    std::shared_ptr<QTrackVisitBase> Visit() const override { return _visit; }

private:
    void OnDispose() override;

    std::shared_ptr<QTrackSharedState> _sharedState;
    std::shared_ptr<QTrackCoreBase> _core;
    std::shared_ptr<QTrackAdjustBase> _adjust;
    std::shared_ptr<QTrackTermsOfServiceBase> _termsOfService;
    std::shared_ptr<QTrackEconomyBase> _economy;
    std::shared_ptr<QTrackGraphBase> _graph;
    std::shared_ptr<QTrackInAppPurchaseBase> _inAppPurchase;
    std::shared_ptr<QTrackMessagingBase> _messaging;
    std::shared_ptr<QTrackGuildsBase> _guilds;
    std::shared_ptr<QTrackDemographicsBase> _demographics;
    std::shared_ptr<QTrackLocaleBase> _locale;
    std::shared_ptr<QTrackVisitBase> _visit;
    std::shared_ptr<QTrackInstallBase> _install;
    std::shared_ptr<QTrackSocialBase> _social;
};

/// The package over the container's track service, with its core tied to the app's lifecycle and, once, to the
/// service client's first Ready. It is registered in a container of its own: beside user acquisition it needs a
/// bridge module that does not exist.
class QdkDependencyMetricsQTrack final : public Qdk::Dependency<QdkDependencyCorePlatform, QdkDependencyServicesCommon,
                                                                Track::QdkDependencyServicesTrack> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.QTrack.QdkDependencyMetricsQTrack";

    void Init(Qdk::Builder& builder) override;
    std::vector<Qdk::DependencyUnion> DependencyUnions() const override;
};

}  // namespace Qorva::QTrack
