// The analytics parts put together: the package through which the facade reaches them, and the two dependency modules
// that build them in the kit's container, the second of which sends performance figures to the remote log service.
#pragma once

#include "kit/metrics/analytics/AnalyticsService.h"
#include "kit/services/track/TrackPackage.h"

namespace Qorva::Analytics {

/// The four public parts. Null for each after a failed construction, and once a hand-built package is disposed.
class AnalyticsPackageBase : public Disposable {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.Analytics.AnalyticsPackageBase";

    virtual std::shared_ptr<AnalyticsServiceBase> AnalyticsService() const = 0;
    virtual std::shared_ptr<AnalyticsHooksBase> AnalyticsHooks() const = 0;
    virtual std::shared_ptr<AnalyticsSamplerBase> AnalyticsSampler() const = 0;
    virtual std::shared_ptr<AnalyticsTelemetryBase> AnalyticsTelemetry() const = 0;
};

/// Over a container's parts, which the container disposes.
class AnalyticsContainerPackage final : public AnalyticsPackageBase {
public:
    /// With a part missing, a precondition fails for each, and every part reads null.
    AnalyticsContainerPackage(std::shared_ptr<AnalyticsHooksBase> hooks, std::shared_ptr<AnalyticsSamplerBase> sampler,
                              std::shared_ptr<AnalyticsTelemetryBase> telemetry,
                              std::shared_ptr<AnalyticsServiceBase> service);

    std::shared_ptr<AnalyticsServiceBase> AnalyticsService() const override { return _service; }
    std::shared_ptr<AnalyticsHooksBase> AnalyticsHooks() const override { return _hooks; }
    std::shared_ptr<AnalyticsSamplerBase> AnalyticsSampler() const override { return _sampler; }
    std::shared_ptr<AnalyticsTelemetryBase> AnalyticsTelemetry() const override { return _telemetry; }

private:
    std::shared_ptr<AnalyticsHooksBase> _hooks;
    std::shared_ptr<AnalyticsSamplerBase> _sampler;
    std::shared_ptr<AnalyticsTelemetryBase> _telemetry;
    std::shared_ptr<AnalyticsServiceBase> _service;
};

/// Built by hand, without a container: it owns its parts and disposes them. Its owner calls OnUserAuthenticated()
/// and OnHeartBeat() itself.
class AnalyticsPackage final : public AnalyticsPackageBase {
public:
    /// With an input missing, a precondition fails for each, and nothing is built.
    AnalyticsPackage(const std::shared_ptr<const AnalyticsSettings>& settings,
                     const std::shared_ptr<Track::TrackPackageBase>& trackPackage,
                     const std::shared_ptr<PreferencesBase>& preferences,
                     const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon,
                     const std::shared_ptr<IApplicationLifecycleConsumer>& applicationLifecycleConsumer);

    std::shared_ptr<AnalyticsServiceBase> AnalyticsService() const override;
    std::shared_ptr<AnalyticsHooksBase> AnalyticsHooks() const override;
    std::shared_ptr<AnalyticsSamplerBase> AnalyticsSampler() const override;
    std::shared_ptr<AnalyticsTelemetryBase> AnalyticsTelemetry() const override;

private:
    void OnDispose() override;
    PreconditionsResult CheckNotDisposed(std::string_view property) const;

    std::shared_ptr<SharedState> _sharedState;
    std::shared_ptr<Analytics::AnalyticsService> _service;
    std::shared_ptr<Analytics::AnalyticsHooks> _hooks;
    std::shared_ptr<Analytics::AnalyticsSampler> _sampler;
    std::shared_ptr<Analytics::AnalyticsTelemetry> _telemetry;
};

/// Registers the analytics parts, tells the service of the service client's first player session, and drives its
/// heartbeat from the kit's.
class QdkDependencyMetricsAnalytics final
    : public Qdk::Dependency<QdkDependencyCorePlatform, QdkDependencyCoreUtil, QdkDependencyServicesCommon,
                             Track::QdkDependencyServicesTrack> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.Analytics.QdkDependencyMetricsAnalytics";

    void Init(Qdk::Builder& builder) override;
    std::vector<Qdk::DependencyUnion> DependencyUnions() const override;
};

/// Gives the settings an adapter over the container's remote log service, unless they have one.
class QdkDependencyMetricsAnalyticsServicesLog final : public Qdk::Dependency<QdkDependencyMetricsAnalytics> {
public:
    static constexpr std::string_view kTypeName =
        "Qorva.Metrics.Analytics.Services.Log.QdkDependencyMetricsAnalyticsServicesLog";
    static constexpr std::int32_t kBatchLimit = 500;

    void Init(Qdk::Builder& builder) override;
};

}  // namespace Qorva::Analytics
