#include "kit/metrics/analytics/AnalyticsPackage.h"

#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/foundation/timing/IHeartBeat.h"
#include "kit/metrics/events/OnFirstReady.h"

namespace Qorva::Analytics {

AnalyticsContainerPackage::AnalyticsContainerPackage(std::shared_ptr<AnalyticsHooksBase> hooks,
                                                     std::shared_ptr<AnalyticsSamplerBase> sampler,
                                                     std::shared_ptr<AnalyticsTelemetryBase> telemetry,
                                                     std::shared_ptr<AnalyticsServiceBase> service) {
    MultiPreconditions checks;
    checks.NotNull(hooks, "hooks");
    checks.NotNull(sampler, "sampler");
    checks.NotNull(telemetry, "telementry");
    checks.NotNull(service, "service");
    if (!checks.IsSuccessful()) return;
    _hooks = std::move(hooks);
    _sampler = std::move(sampler);
    _telemetry = std::move(telemetry);
    _service = std::move(service);
}

AnalyticsPackage::AnalyticsPackage(const std::shared_ptr<const AnalyticsSettings>& settings,
                                   const std::shared_ptr<Track::TrackPackageBase>& trackPackage,
                                   const std::shared_ptr<PreferencesBase>& preferences,
                                   const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon,
                                   const std::shared_ptr<IApplicationLifecycleConsumer>& applicationLifecycleConsumer) {
    MultiPreconditions checks;
    checks.NotNull(settings, "settings");
    checks.NotNull(trackPackage, "trackPackage");
    checks.NotNull(preferences, "preferences");
    checks.NotNull(servicesCommon, "servicesCommon");
    checks.NotNull(applicationLifecycleConsumer, "applicationLifecycleConsumer");
    if (!checks.IsSuccessful()) return;
    _sharedState = std::make_shared<SharedState>(settings, trackPackage->Service(), preferences);
    _hooks = std::make_shared<Analytics::AnalyticsHooks>();
    _sampler = std::make_shared<Analytics::AnalyticsSampler>(settings->trackNonCritical);
    _telemetry = std::make_shared<Analytics::AnalyticsTelemetry>(_sharedState, _hooks);
    _service = std::make_shared<Analytics::AnalyticsService>(_sharedState, _hooks, _sampler, _telemetry,
                                                             servicesCommon->Client(), applicationLifecycleConsumer,
                                                             std::shared_ptr<DeviceInformation>());
}

PreconditionsResult AnalyticsPackage::CheckNotDisposed(std::string_view property) const {
    return Preconditions::False(IsDisposed(), "AnalyticsPackage was already disposed when getting {0}", property);
}

std::shared_ptr<AnalyticsServiceBase> AnalyticsPackage::AnalyticsService() const {
    return CheckNotDisposed("AnalyticsService") ? _service : nullptr;
}

std::shared_ptr<AnalyticsHooksBase> AnalyticsPackage::AnalyticsHooks() const {
    return CheckNotDisposed("AnalyticsHooks") ? _hooks : nullptr;
}

std::shared_ptr<AnalyticsSamplerBase> AnalyticsPackage::AnalyticsSampler() const {
    return CheckNotDisposed("AnalyticsSampler") ? _sampler : nullptr;
}

std::shared_ptr<AnalyticsTelemetryBase> AnalyticsPackage::AnalyticsTelemetry() const {
    return CheckNotDisposed("AnalyticsTelemetry") ? _telemetry : nullptr;
}

void AnalyticsPackage::OnDispose() {
    for (const std::shared_ptr<Disposable>& part :
         std::initializer_list<std::shared_ptr<Disposable>>{_service, _telemetry, _sampler, _hooks, _sharedState})
        if (part) part->Dispose();
}

void QdkDependencyMetricsAnalytics::Init(Qdk::Builder& builder) {
    builder.SetFactory<AnalyticsSettings>([](const Qdk::Initializer& qdk) {
        const auto qdkSettings = qdk.Get<QdkSettings>();
        return std::const_pointer_cast<AnalyticsSettings>(
            AnalyticsSettings::Builder(qdkSettings->appId, qdkSettings->appVersion).Build());
    });
    builder.SetType<AnalyticsPackageBase, AnalyticsContainerPackage, AnalyticsHooksBase, AnalyticsSamplerBase,
                    AnalyticsTelemetryBase, AnalyticsServiceBase>();
    builder.SetType<SharedState, SharedState, AnalyticsSettings, Track::TrackServiceBase, PreferencesBase>();
    builder.SetType<AnalyticsHooks>();
    builder.SetAlias<AnalyticsHooksBase, AnalyticsHooks>();
    builder.SetFactory<AnalyticsSampler>([](const Qdk::Initializer& qdk) {
        return std::make_shared<AnalyticsSampler>(qdk.Get<AnalyticsSettings>()->trackNonCritical);
    });
    builder.SetAlias<AnalyticsSamplerBase, AnalyticsSampler>();
    builder.SetType<AnalyticsTelemetry, AnalyticsTelemetry, SharedState, AnalyticsHooks>();
    builder.SetAlias<AnalyticsTelemetryBase, AnalyticsTelemetry>();
    builder.SetType<AnalyticsServiceBase, AnalyticsService, SharedState, AnalyticsHooks, AnalyticsSampler,
                    AnalyticsTelemetry, ServiceClientBase, IApplicationLifecycleConsumer, DeviceInformation>();

    // The first player session is told once per container.
    builder.AddDecorator<AnalyticsServiceBase>(
        [](const Qdk::Initializer& qdk, std::shared_ptr<AnalyticsServiceBase> service) {
            OnFirstReady<AnalyticsServiceBase>(qdk, [qdk](ServiceClientBase& client) {
                if (const auto session = client.Session())
                    qdk.Get<AnalyticsServiceBase>()->OnUserAuthenticated(session->Snid());
            });
            return service;
        });
    builder.AddDecorator<AnalyticsServiceBase>(
        [](const Qdk::Initializer& qdk, std::shared_ptr<AnalyticsServiceBase> service) {
            qdk.Keep<AnalyticsServiceBase>(
                qdk.Get<IHeartBeat>()->HeartBeat().Subscribe([weakService = std::weak_ptr(service)] {
                    if (const auto alive = weakService.lock()) alive->OnHeartBeat();
                }));
            return service;
        });
}

std::vector<Qdk::DependencyUnion> QdkDependencyMetricsAnalytics::DependencyUnions() const {
    return {{"Qorva.Sarvel.Metrics.UserAcquisition.Engine.Source.QdkDependencyMetricsUserAcquisitionEngine",
             "Qorva.Sarvel.Metrics.UserAcquisition.Analytics.Engine.Source."
             "QdkDependencyMetricsUserAcquisitionAnalyticsEngine"},
            {"Qorva.Sarvel.Services.Log.Source.QdkDependencyServicesLog",
             "Qorva.Sarvel.Metrics.Analytics.Services.Log.Source.QdkDependencyMetricsAnalyticsServicesLog"}};
}

void QdkDependencyMetricsAnalyticsServicesLog::Init(Qdk::Builder& builder) {
    builder.AddDecorator<AnalyticsSettings>(
        [](const Qdk::Initializer& qdk, std::shared_ptr<AnalyticsSettings> settings) {
            if (!settings || settings->logServiceFacade) return settings;
            AnalyticsSettings::Builder copy(settings);
            copy.logServiceFacade =
                std::make_shared<Adapters::QdkLogServiceAdapter>(qdk.Get<RemoteLog::LogServiceBase>(), kBatchLimit);
            copy.userAcquisitionAdapter = nullptr;
            return std::const_pointer_cast<AnalyticsSettings>(copy.Build());
        });
}

}  // namespace Qorva::Analytics
