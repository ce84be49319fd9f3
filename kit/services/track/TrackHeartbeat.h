// TrackHeartbeat: counts the legacy track calls of each api, and reports the counts each interval as one count call
// of its own. One client in 1000 reports, chosen by player id; a server always does.
#pragma once

#include <array>

#include "base/types/SharedObject.h"
#include "kit/foundation/jobs/PeriodicJobScheduler.h"
#include "kit/services/common/ServicesCommonPackage.h"
#include "kit/services/track/BatchedTrackService.h"

namespace Qorva::Track {

struct TrackHeartbeatSettings {
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Track.TrackHeartbeatSettings";

    struct Builder {
        static Builder From(const TrackHeartbeatSettings& settings);
        /// Null, after a failed precondition, for an interval that is not above zero.
        std::shared_ptr<const TrackHeartbeatSettings> Build() const;

        base::TimeSpan interval = std::chrono::seconds(60);
        bool initializeForServer = false;
    };

    base::TimeSpan interval = std::chrono::seconds(60);
    bool initializeForServer = false;
};

/// The heartbeat as the container hands it out: something to dispose.
class TrackHeartbeatBase : public Disposable {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Track.TrackHeartbeatBase";
};

/// Counts on any thread; reports on the heartbeat's. Pauses after 10 failed flushes of the normal queue in a row, and
/// resumes with the next good one. Without one of its parts it stays inert; disposing it then does nothing.
class TrackHeartbeat final : public TrackHeartbeatBase, public base::SharedObject<TrackHeartbeat> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Track.TrackHeartbeat";
    static constexpr std::string_view kHeartbeatAppId = "5005067";
    static constexpr int kClientSampleRate = 1000;
    static constexpr int kServerSampleRate = 1;
    static constexpr int kBatchFlushFailurePauseCount = 10;

    /// The first report comes one interval after this. Null settings mean the defaults.
    static std::shared_ptr<TrackHeartbeat> Create(std::shared_ptr<BatchedTrackServiceBase> batchedTrackService,
                                                  std::shared_ptr<IHeartBeat> heartBeat,
                                                  std::shared_ptr<TrackHooksBase> trackHooks,
                                                  std::shared_ptr<ServicesCommonPackageBase> servicesCommon,
                                                  std::shared_ptr<const TrackHeartbeatSettings> settings);

    const std::shared_ptr<PeriodicJobScheduler>& JobScheduler() const { return _scheduler; }
    const TrackHeartbeatSettings& Settings() const { return *_settings; }
    int SampleRate() const { return _sampleRate; }

private:
    TrackHeartbeat() = default;
    void Start(std::shared_ptr<IHeartBeat> heartBeat);
    void Report();
    void HandleBatchFlush(const OnBatchFlushEventArgs& flush);
    void OnDispose() override;

    std::shared_ptr<BatchedTrackServiceBase> _service;
    std::shared_ptr<TrackHooksBase> _hooks;
    std::shared_ptr<ServicesCommonPackageBase> _servicesCommon;
    std::shared_ptr<const TrackHeartbeatSettings> _settings;
    std::shared_ptr<PeriodicJobScheduler> _scheduler;
    std::string _kingdom = "MobileQDKHeartbeatV1.0";
    int _sampleRate = kClientSampleRate;

    std::mutex _statsLock;
    std::array<std::int32_t, 33> _stats{};
    std::int64_t _sequenceId = 0;
    std::atomic<std::int64_t> _coldAppLoadId = 0;
    std::atomic<bool> _hasColdAppLoadId = false;
    std::atomic<int> _consecutiveFlushFailures = 0;
    std::vector<base::Subscription> _subscriptions;
};

}  // namespace Qorva::Track
