#include "kit/services/track/TrackHeartbeat.h"

#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/services/common/results/ServiceUtils.h"

namespace Qorva::Track {

TrackHeartbeatSettings::Builder TrackHeartbeatSettings::Builder::From(const TrackHeartbeatSettings& settings) {
    return {.interval = settings.interval, .initializeForServer = settings.initializeForServer};
}

std::shared_ptr<const TrackHeartbeatSettings> TrackHeartbeatSettings::Builder::Build() const {
    if (!Preconditions::True(interval.count() > 0, "Interval > TimeSpan.Zero")) return nullptr;
    return std::make_shared<const TrackHeartbeatSettings>(TrackHeartbeatSettings{interval, initializeForServer});
}

std::shared_ptr<TrackHeartbeat> TrackHeartbeat::Create(std::shared_ptr<BatchedTrackServiceBase> batchedTrackService,
                                                       std::shared_ptr<IHeartBeat> heartBeat,
                                                       std::shared_ptr<TrackHooksBase> trackHooks,
                                                       std::shared_ptr<ServicesCommonPackageBase> servicesCommon,
                                                       std::shared_ptr<const TrackHeartbeatSettings> settings) {
    std::shared_ptr<TrackHeartbeat> heartbeat(new TrackHeartbeat());
    MultiPreconditions checks;
    checks.NotNull(batchedTrackService, "batchedTrackService");
    checks.NotNull(heartBeat, "heartBeat");
    checks.NotNull(trackHooks, "trackHooks");
    checks.NotNull(servicesCommon, "servicesCommon");
    heartbeat->_settings = settings ? std::move(settings) : std::make_shared<const TrackHeartbeatSettings>();
    if (!checks.IsSuccessful()) return heartbeat;
    heartbeat->_service = std::move(batchedTrackService);
    heartbeat->_hooks = std::move(trackHooks);
    heartbeat->_servicesCommon = std::move(servicesCommon);
    heartbeat->Start(std::move(heartBeat));
    return heartbeat;
}

void TrackHeartbeat::Start(std::shared_ptr<IHeartBeat> heartBeat) {
    _scheduler = PeriodicJobScheduler::Create(std::move(heartBeat),
                                              PeriodicJobSchedulerSettings::Builder{_settings->interval}.Build());
    _scheduler->Start(_settings->interval);
    const auto self = weak_from_this();
    _subscriptions.push_back(_scheduler->OnUpdate().Subscribe(Weakly(self, [this] { Report(); })));
    _subscriptions.push_back(_hooks->AppLoadIdInitialized().Subscribe(Weakly(self, [this](const auto& initialized) {
        _coldAppLoadId = initialized.appLoadId;
        _hasColdAppLoadId = true;
    })));
    _subscriptions.push_back(_hooks->TrackCallsGenerated().Subscribe(Weakly(self, [this](const auto& generated) {
        const std::lock_guard lock(_statsLock);
        _stats[static_cast<std::size_t>(TrackApi::TrackApiByType(generated.trackType).Id())] += generated.count;
    })));
    _subscriptions.push_back(
        _service->OnBatchFlush().Subscribe(Weakly(self, [this](const auto& flush) { HandleBatchFlush(flush); })));
    if (_settings->initializeForServer) {
        _sampleRate = kServerSampleRate;
        _kingdom = "ServerQDKHeartbeatV1.0";
    }
}

void TrackHeartbeat::Report() {
    if (_sampleRate != 1) {
        const auto client = _servicesCommon->Client();
        const auto session = client ? client->Session() : nullptr;
        if (!session || !session->HasPlayerId() || session->PlayerId().Value() % _sampleRate != 0) {
            const std::lock_guard lock(_statsLock);
            _stats.fill(0);
            return;
        }
    }
    std::string statistics;
    std::int32_t total = 0;
    std::int64_t sequence = 0;
    {
        const std::lock_guard lock(_statsLock);
        for (std::size_t id = 0; id < _stats.size(); ++id) {
            statistics += std::to_string(id) + ":" + std::to_string(_stats[id]) + ";";
            total += _stats[id];
        }
        _stats.fill(0);
        sequence = _sequenceId++;
    }
    statistics.pop_back();

    const auto settings = _servicesCommon->Settings();
    const auto factory = _service->GetTrackCallFactory();
    if (!factory) return;
    const Text attribute = _hasColdAppLoadId ? Text(std::to_string(_coldAppLoadId.load())) : Text();
    const TrackCallPtr call =
        factory->CreateCountTrack({.counter = "csharp",
                                   .value = total,
                                   .taxonomy = Taxonomy(_kingdom, {}, settings ? settings->QorvaAppId : std::nullopt,
                                                        std::to_string(sequence), statistics),
                                   .attribute = attribute,
                                   .overrideAppId = std::string(kHeartbeatAppId)});
    if (!call) return;
    call->SetTag(call->Tag() | TrackCallTag::HeartbeatStat);
    ServiceUtils::IgnoreErrors(_service->LogBatch({call}));
}

void TrackHeartbeat::HandleBatchFlush(const OnBatchFlushEventArgs& flush) {
    if (flush.isHighPriority) return;
    if (flush.success) {
        _consecutiveFlushFailures = 0;
        if (_scheduler->State() != PeriodicJobSchedulerState::Running) _scheduler->Start();
    } else if (++_consecutiveFlushFailures >= kBatchFlushFailurePauseCount &&
               _scheduler->State() != PeriodicJobSchedulerState::Stopped) {
        _scheduler->Stop();
    }
}

void TrackHeartbeat::OnDispose() {
    _subscriptions.clear();
    if (_scheduler) _scheduler->Dispose();
}

}  // namespace Qorva::Track
