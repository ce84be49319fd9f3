// The bridges from analytics to user acquisition. UserAcquisitionAdapter is the analytics settings' plug-in, for an
// analytics service made without the container. It feeds the tracker from the analytics hooks (pauses, resumes, the
// end, purchases, level-ups, the first-time experience, tutorials, registrations and game actions) and times each
// tracked event with the telemetry.
#pragma once

#include <unordered_map>

#include "kit/logger/LoggerBase.h"
#include "kit/metrics/acquisition/UserAcquisitionPackage.h"
#include "kit/metrics/analytics/AnalyticsHooks.h"
#include "kit/metrics/analytics/AnalyticsPackage.h"
#include "kit/metrics/analytics/AnalyticsSettings.h"
#include "kit/metrics/analytics/AnalyticsTelemetryBase.h"

namespace Qorva::UserAcquisition::Bridges {

/// A game action whose name the tracker can send goes to it with its parameters keyed "key0", "key1" and so on; the
/// action's value is not passed on. Any other action is only traced, through `log`, the caller's own logger.
void TrackGameAction(UATrackerBase& tracker, const Analytics::GameActionEventArgs& action, const LoggerBase& log);

/// Main thread only, as the hooks and the tracker's events are.
class UserAcquisitionAdapter final : public Analytics::UserAcquisitionAdapterBase {
public:
    static constexpr std::string_view kTypeName =
        "Qorva.Metrics.UserAcquisition.Analytics.Engine.UserAcquisitionAdapter";

    /// Over the package's tracker.
    explicit UserAcquisitionAdapter(const std::shared_ptr<UserAcquisitionPackageBase>& package);

    void Bind(const std::shared_ptr<Analytics::AnalyticsHooksBase>& analyticsHooks,
              const std::shared_ptr<Analytics::AnalyticsTelemetryBase>& telemetry) override;
    /// The telemetry stays known, for the events under way.
    void Unbind(const std::shared_ptr<Analytics::AnalyticsHooksBase>& analyticsHooks) override;

private:
    void OnStarted(const UATrackEventInfo& info);
    void OnEnded(const UATrackEventInfo& info);

    std::shared_ptr<UATrackerBase> _tracker;
    /// Weakly: the settings that hold this adapter are held by the telemetry's shared state.
    std::weak_ptr<Analytics::AnalyticsTelemetryBase> _analyticsTelemetry;
    std::unordered_map<std::string, Analytics::CodeFlowId> _codeFlowDictionary;
    std::unordered_map<std::string, Analytics::RecordedEventId> _recordedEventDictionary;
    std::vector<base::Subscription> _subscriptions;
};

/// Hands the analytics hooks' level-ups, first-time experience, tutorials and game actions to the container's tracker.
/// Registrations, pauses and purchases reach it by other ways.
class QdkDependencyMetricsUserAcquisitionAnalyticsEngine final
    : public Qdk::Dependency<Analytics::QdkDependencyMetricsAnalytics,
                             Engine::QdkDependencyMetricsUserAcquisitionEngine> {
public:
    static constexpr std::string_view kTypeName =
        "Qorva.Metrics.UserAcquisition.Analytics.Engine.QdkDependencyMetricsUserAcquisitionAnalyticsEngine";

    void Init(Qdk::Builder& builder) override;
};

}  // namespace Qorva::UserAcquisition::Bridges
