// The track service put together: its settings, the dependency module that builds it in the kit's container, and the
// package through which other modules reach it.
#pragma once

#include "kit/foundation/container/Qdk.h"
#include "kit/net/NetPackage.h"
#include "kit/services/track/TrackHeartbeat.h"
#include "kit/services/track/TrackServiceConstants.h"
#include "kit/services/track/TrackServiceJson.h"

namespace Qorva::Track {

struct TrackSettings {
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Track.TrackSettings";

    struct Builder {
        static Builder From(const TrackSettings& settings);
        /// Null, after a failed precondition, without a storage path or batched settings. An empty path passes.
        std::shared_ptr<const TrackSettings> Build() const;

        BatchedTrackSettings::Builder batchedTrackSettings = BatchedTrackSettings::Builder::Defaults();
        std::optional<std::string> storagePath;
        std::shared_ptr<const StandardPropsStrategyBase> standardPropsStrategy;
        std::optional<std::string> appVersion;
        bool initializeForServer = false;
        int trackHeartbeatIntervalSecs = TrackServiceConstants::kTrackHeartbeatDefaultIntervalSecs;
    };

    std::shared_ptr<BatchedTrackSettings> batchedTrackSettings;
    /// The folder of the two queues' files.
    std::string storagePath;
    /// Null means the default one over the wire client's service client.
    std::shared_ptr<const StandardPropsStrategyBase> standardPropsStrategy;
    std::optional<std::string> appVersion;
    /// Even app-load ids, a heartbeat that always reports, no install time.
    bool initializeForServer = false;
    int trackHeartbeatIntervalSecs = TrackServiceConstants::kTrackHeartbeatDefaultIntervalSecs;
};

/// How other modules reach the track service. `Service()` and `BatchedService()` are the same batched service.
class TrackPackageBase : public Disposable {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Track.TrackPackageBase";

    struct Parts {
        std::shared_ptr<Track::TrackHooks> hooks;
        std::shared_ptr<TrackAppLoadIdProviderBase> appLoadIdProvider;
        std::shared_ptr<TrackAppTransparencyProviderBase> appTransparencyProvider;
        std::shared_ptr<TrackServiceJson> rawService;
        std::shared_ptr<Track::BatchedTrackSettings> batchedTrackSettings;
        std::shared_ptr<BatchedTrackService> batchedService;
        std::shared_ptr<TrackHeartbeatBase> heartbeat;
    };

    // Null once disposed.
    std::shared_ptr<TrackServiceBase> Service() const { return CheckNotDisposed() ? _parts.batchedService : nullptr; }
    std::shared_ptr<BatchedTrackServiceBase> BatchedService() const {
        return Service() ? _parts.batchedService : nullptr;
    }
    std::shared_ptr<TrackHooksBase> TrackHooks() const { return CheckNotDisposed() ? _parts.hooks : nullptr; }

    const std::shared_ptr<TrackServiceJson>& RawService() const { return _parts.rawService; }
    const std::shared_ptr<Track::BatchedTrackSettings>& BatchedTrackSettings() const {
        return _parts.batchedTrackSettings;
    }

protected:
    /// With a part missing, a precondition fails for each, and every part reads null.
    explicit TrackPackageBase(Parts parts);

    // The kit's own: for subclasses, and for the kit through TrackPackageKitAccess.
    const std::shared_ptr<TrackAppLoadIdProviderBase>& AppLoadIdProvider() const { return _parts.appLoadIdProvider; }
    const std::shared_ptr<TrackAppTransparencyProviderBase>& AppTransparencyProvider() const {
        return _parts.appTransparencyProvider;
    }
    const std::shared_ptr<TrackHeartbeatBase>& TrackHeartbeat() const { return _parts.heartbeat; }

    Parts _parts;

private:
    friend struct TrackPackageKitAccess;
};

/// For the kit's own code: the parts of a package that other modules are not given.
struct TrackPackageKitAccess {
    static const auto& AppLoadIdProvider(const TrackPackageBase& package) { return package.AppLoadIdProvider(); }
    static const auto& AppTransparencyProvider(const TrackPackageBase& package) {
        return package.AppTransparencyProvider();
    }
    static const auto& TrackHeartbeat(const TrackPackageBase& package) { return package.TrackHeartbeat(); }
};

/// Over the parts of a container, which owns and disposes them.
class TrackContainerPackage final : public TrackPackageBase {
public:
    explicit TrackContainerPackage(Parts parts) : TrackPackageBase(std::move(parts)) {}
};

/// Built by hand, without a container; it owns its parts and disposes them.
class TrackPackage final : public TrackPackageBase {
public:
    struct Inputs {
        std::shared_ptr<ServicesCommonPackageBase> servicesCommon;
        std::shared_ptr<IHeartBeat> heartBeat;
        std::shared_ptr<NetStatusBase> netStatus;
        std::shared_ptr<ThreadDispatcherBase> threadDispatcher;
        std::shared_ptr<PreferencesBase> prefs;
    };

    /// What a package over default settings may be given.
    struct Defaults {
        /// Absent: the device information's persistent-data folder.
        std::optional<std::string> storagePath;
        /// Absent: the default batching and flood control.
        std::shared_ptr<const Track::BatchedTrackSettings> batchedTrackSettings;
        std::optional<std::string> appVersion;
        bool initializeForServer = false;
        int trackHeartbeatIntervalSecs = TrackServiceConstants::kTrackHeartbeatDefaultIntervalSecs;
    };

    /// With an input or the settings missing, a precondition fails and nothing is built.
    TrackPackage(const Inputs& inputs, const std::shared_ptr<const TrackSettings>& settings);
    /// Over CreateDefaultTrackSettings().
    TrackPackage(const Inputs& inputs, const Defaults& defaults);

    /// Null without `servicesCommon`. The standard properties are written for the newest wire form, from the player
    /// of its service client.
    static std::shared_ptr<const TrackSettings> CreateDefaultTrackSettings(
        const Defaults& defaults, const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon);

private:
    void OnDispose() override;
};

/// Registers the track service's parts; `TrackServiceBase` is the batched service.
class QdkDependencyServicesTrack final : public Qdk::Dependency<QdkDependencyCoreNet, QdkDependencyCorePlatform,
                                                                QdkDependencyCoreUtil, QdkDependencyServicesCommon> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Track.Impl.QdkDependencyServicesTrack";

    void Init(Qdk::Builder& builder) override;
    std::vector<Qdk::DependencyUnion> DependencyUnions() const override;
};

}  // namespace Qorva::Track
