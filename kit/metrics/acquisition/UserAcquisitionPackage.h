// User acquisition put together: the packages through which others reach the tracker, and the dependency modules
// that build it in the kit's container, start its session once the service client is ready, and feed it the app's
// pauses and the track service's app-load ids.
#pragma once

#include "kit/foundation/container/Qdk.h"
#include "kit/metrics/acquisition/AdjustTrackerStrategy.h"
#include "kit/metrics/acquisition/UATracker.h"
#include "kit/platform/DeviceInformation.h"
#include "kit/services/track/TrackPackage.h"

namespace Qorva::UserAcquisition {

class UserAcquisitionPackageBase : public Disposable {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.UserAcquisition.UserAcquisitionPackageBase";

    virtual std::shared_ptr<UATrackerBase> Tracker() const = 0;
};

/// Over the container's tracker, which the container disposes.
class UserAcquisitionContainerPackage final : public UserAcquisitionPackageBase {
public:
    explicit UserAcquisitionContainerPackage(std::shared_ptr<UATrackerBase> tracker);
    std::shared_ptr<UATrackerBase> Tracker() const override { return _tracker; }

private:
    std::shared_ptr<UATrackerBase> _tracker;
};

/// For use without a container: owns a tracker of its own, which it disposes.
class UserAcquisitionPackage final : public UserAcquisitionPackageBase {
public:
    UserAcquisitionPackage(const std::shared_ptr<PreferencesBase>& preferences,
                           std::shared_ptr<SKAdConversionValueAdapterBase> conversionValueAdapter,
                           const std::optional<StrategyArray>& strategies);
    /// Without a conversion-value adapter.
    UserAcquisitionPackage(const std::shared_ptr<PreferencesBase>& preferences,
                           const std::optional<StrategyArray>& strategies)
        : UserAcquisitionPackage(preferences, nullptr, strategies) {}
    /// Null once disposed.
    std::shared_ptr<UATrackerBase> Tracker() const override;

private:
    void OnDispose() override;

    std::shared_ptr<UATrackerBase> _tracker;
};

}  // namespace Qorva::UserAcquisition

namespace Qorva::UserAcquisition::Engine {

/// The tracker over the container's preferences and strategies, with the attribution strategy last among them. Its
/// session starts at the service client's first Ready, with the session's player id.
class QdkDependencyMetricsUserAcquisitionEngine final
    : public Qdk::Dependency<QdkDependencyCorePlatform, QdkDependencyCoreUtil, Track::QdkDependencyServicesTrack> {
public:
    static constexpr std::string_view kTypeName =
        "Qorva.Metrics.UserAcquisition.Engine.QdkDependencyMetricsUserAcquisitionEngine";

    void Init(Qdk::Builder& builder) override;
    std::vector<Qdk::DependencyUnion> DependencyUnions() const override;
};

}  // namespace Qorva::UserAcquisition::Engine

namespace Qorva::UserAcquisition::Bridges {

/// Hands every new app-load id of the track service to the attribution strategy.
class QdkDependencyMetricsUserAcquisitionTrackEngine final
    : public Qdk::Dependency<Qorva::Track::QdkDependencyServicesTrack,
                             UserAcquisition::Engine::QdkDependencyMetricsUserAcquisitionEngine> {
public:
    static constexpr std::string_view kTypeName =
        "Qorva.Metrics.UserAcquisition.Track.Engine.QdkDependencyMetricsUserAcquisitionTrackEngine";

    void Init(Qdk::Builder& builder) override;
};

}  // namespace Qorva::UserAcquisition::Bridges
