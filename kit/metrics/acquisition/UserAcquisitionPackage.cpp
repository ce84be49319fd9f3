#include "kit/metrics/acquisition/UserAcquisitionPackage.h"

#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/foundation/lifecycle/ApplicationLifecycle.h"
#include "kit/metrics/events/OnFirstReady.h"
#include "kit/services/common/client/ServiceClientBase.h"

namespace Qorva::UserAcquisition {

UserAcquisitionContainerPackage::UserAcquisitionContainerPackage(std::shared_ptr<UATrackerBase> tracker) {
    if (Preconditions::NotNull(tracker, "tracker")) _tracker = std::move(tracker);
}

UserAcquisitionPackage::UserAcquisitionPackage(const std::shared_ptr<PreferencesBase>& preferences,
                                               std::shared_ptr<SKAdConversionValueAdapterBase> conversionValueAdapter,
                                               const std::optional<StrategyArray>& strategies) {
    MultiPreconditions checks;
    checks.NotNull(preferences, "preferences");
    checks.NotNull(strategies, "strategyArray");
    if (checks.IsSuccessful())
        _tracker = std::make_shared<UATracker>(preferences, true, std::move(conversionValueAdapter), *strategies);
}

std::shared_ptr<UATrackerBase> UserAcquisitionPackage::Tracker() const {
    return CheckNotDisposed() ? _tracker : nullptr;
}

void UserAcquisitionPackage::OnDispose() {
    if (_tracker) _tracker->Dispose();
}

}  // namespace Qorva::UserAcquisition

namespace Qorva::UserAcquisition::Engine {

namespace {

/// Each container's tracker starts one session, at the first Ready after it was built.
std::shared_ptr<UATrackerBase> StartOnReady(const Qdk::Initializer& qdk, std::shared_ptr<UATrackerBase> tracker) {
    OnFirstReady<UATrackerBase>(qdk, [qdk](ServiceClientBase& client) {
        const auto session = client.Session();
        const auto trackerSettings = qdk.Get<UATrackerSettings>();
        SessionStartSettings::Builder settings(session ? std::optional(session->Qid().ToString()) : std::nullopt,
                                               client.Settings()->QorvaAppId, trackerSettings->TrackerEnvironment,
                                               qdk.Get<QdkSettings>()->appVersion);
        settings.LogLevel = trackerSettings->TrackerLogLevel;
        qdk.Get<UATrackerBase>()->StartTrackingSession(settings.Build());
    });
    return tracker;
}

std::shared_ptr<UATrackerBase> ForwardPauses(const Qdk::Initializer& qdk, std::shared_ptr<UATrackerBase> tracker) {
    qdk.Keep<UATrackerBase>(qdk.Get<IApplicationLifecycleConsumer>()->Paused().Subscribe([qdk](bool paused) {
        const auto tracker = qdk.Get<UATrackerBase>();
        if (paused)
            tracker->OnApplicationPaused();
        else
            tracker->OnApplicationResumed();
    }));
    return tracker;
}

}  // namespace

void QdkDependencyMetricsUserAcquisitionEngine::Init(Qdk::Builder& builder) {
    builder.SetFactory<UATrackerSettings>([](const Qdk::Initializer&) {
        return std::make_shared<UATrackerSettings>(*UATrackerSettings::Builder().Build());
    });
    builder.SetType<UserAcquisitionPackageBase, UserAcquisitionContainerPackage, UATrackerBase>();
    builder.SetFactory<SKAdConversionValueAdapterBase>(
        [](const Qdk::Initializer&) { return std::shared_ptr<SKAdConversionValueAdapterBase>(); });
    builder.SetFactory<UATrackerBase>([](const Qdk::Initializer& qdk) {
        return std::make_shared<UATracker>(qdk.Get<PreferencesBase>(), true, qdk.Get<SKAdConversionValueAdapterBase>(),
                                           *qdk.Get<StrategyArray>());
    });
    builder.AddDecorator<UATrackerBase>(ForwardPauses);
    builder.AddDecorator<UATrackerBase>(StartOnReady);
    builder.SetFactory<StrategyArray>([](const Qdk::Initializer&) { return std::make_shared<StrategyArray>(); });
    builder.SetFactory<ExternalFacades::TrackServiceBase>([](const Qdk::Initializer& qdk) {
        return std::make_shared<ExternalFacades::Implementations::TrackService>(
            qdk.Get<Qorva::Track::TrackServiceBase>());
    });
    builder.SetFactory<AdjustTrackerStrategy>([](const Qdk::Initializer& qdk) {
        return std::make_shared<AdjustTrackerStrategy>(qdk.Get<ExternalFacades::TrackServiceBase>(),
                                                       qdk.Get<AdjustSettings>(), qdk.Get<AdjustWrapperBase>());
    });
    builder.SetFactory<AdjustWrapperBase>([](const Qdk::Initializer&) { return std::make_shared<AdjustWrapper>(); });
    // Beyond the plain list of this module: a record without any token, for when the game sets none. Without it the
    // strategy's factory would ask the container for a type that nothing registered, and the whole container, every
    // service of the kit with it, would fail to build, only because the game leaves the attribution settings out
    // (the facade sets them only when given). With it the container builds, and the strategy refuses to start a
    // session for want of an app token. The game's record replaces this one.
    builder.SetFactory<AdjustSettings>([](const Qdk::Initializer&) { return std::make_shared<AdjustSettings>(); });
    builder.AddDecorator<StrategyArray>([](const Qdk::Initializer& qdk, std::shared_ptr<StrategyArray> strategies) {
        auto extended = std::make_shared<StrategyArray>(*strategies);
        extended->push_back(qdk.Get<AdjustTrackerStrategy>());
        return extended;
    });
}

std::vector<Qdk::DependencyUnion> QdkDependencyMetricsUserAcquisitionEngine::DependencyUnions() const {
    constexpr std::string_view prefix = "Qorva.Sarvel.";
    const auto name = [&](std::string_view area, std::string_view module) {
        return std::string(prefix) + std::string(area) + ".Source." + std::string(module);
    };
    return {{name("Authentication", "QdkDependencyAuthentication"),
             name("Metrics.UserAcquisition.Authentication.Engine",
                  "QdkDependencyMetricsUserAcquisitionAuthenticationEngine")},
            {name("Metrics.Analytics", "QdkDependencyMetricsAnalytics"),
             name("Metrics.UserAcquisition.Analytics.Engine", "QdkDependencyMetricsUserAcquisitionAnalyticsEngine")},
            {name("Metrics.QTrack", "QdkDependencyMetricsQTrack"),
             name("Metrics.UserAcquisition.QTrack.Engine", "QdkDependencyMetricsUserAcquisitionQTrackEngine")},
            {name("Services.NUV", "QdkDependencyServicesNuv"),
             name("Metrics.UserAcquisition.NUV.Engine", "QdkDependencyMetricsUserAcquisitionNuvEngine")},
            {name("Services.Track", "QdkDependencyServicesTrack"),
             name("Metrics.UserAcquisition.Track.Engine", "QdkDependencyMetricsUserAcquisitionTrackEngine")}};
}

}  // namespace Qorva::UserAcquisition::Engine

namespace Qorva::UserAcquisition::Bridges {

void QdkDependencyMetricsUserAcquisitionTrackEngine::Init(Qdk::Builder& builder) {
    builder.AddDecorator<AdjustTrackerStrategy>(
        [](const Qdk::Initializer& qdk, std::shared_ptr<AdjustTrackerStrategy> strategy) {
            const auto hooks = qdk.Get<Qorva::Track::TrackHooks>();
            const auto update = [qdk](std::int64_t appLoadId) {
                qdk.Get<AdjustTrackerStrategy>()->UpdateAppLoadId(appLoadId);
            };
            qdk.Keep<AdjustTrackerStrategy>(hooks->AppLoadIdInitialized().Subscribe(
                [update](const Qorva::Track::AppLoadIdInitializedEventArgs& args) { update(args.appLoadId); }));
            qdk.Keep<AdjustTrackerStrategy>(hooks->AppLoadIdRefreshed().Subscribe(
                [update](const Qorva::Track::AppLoadIdRefreshedEventArgs& args) { update(args.appLoadId); }));
            return strategy;
        });
}

}  // namespace Qorva::UserAcquisition::Bridges
