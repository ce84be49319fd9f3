// The service's skeleton: construction, the session and its stored keys, pause, resume, renewal and the heartbeat.
#include "kit/metrics/analytics/AnalyticsService.h"

#include "base/values/Guid.h"
#include "base/values/Saturate.h"
#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/foundation/util/TimeUtil.h"
#include "kit/logger/Log.h"

namespace Qorva::Analytics {
namespace {

using ServiceLog = Log<AnalyticsService>;

constexpr std::string_view kInstalledUtcTimestamp = "installed_utc_timestamp";
constexpr std::string_view kPreviousStart = "previous_start_utc_timestamp";
constexpr std::string_view kPreviousActive = "previous_active_utc_timestamp";
constexpr std::string_view kPreviousEnd = "previous_end_utc_timestamp";
constexpr std::string_view kPreviousSessionId = "previous_session_id";

std::int32_t WholeSeconds(base::TimeSpan span) {
    return base::SaturatingCast<std::int32_t>(std::chrono::duration_cast<std::chrono::seconds>(span).count());
}

}  // namespace

const base::DateTime AnalyticsService::kZeroUtcValue(0, base::DateTimeKind::Utc);

AnalyticsService::AnalyticsService(std::shared_ptr<Analytics::SharedState> sharedState,
                                   std::shared_ptr<AnalyticsHooks> hooks, std::shared_ptr<AnalyticsSampler> sampler,
                                   std::shared_ptr<DefaultAnalyticsTelemetryBase> telemetry,
                                   std::shared_ptr<ServiceClientBase> serviceClient,
                                   std::shared_ptr<IApplicationLifecycleConsumer> applicationLifecycleConsumer,
                                   std::shared_ptr<DeviceInformation> deviceInformation) {
    MultiPreconditions checks;
    checks.NotNull(sharedState, "sharedState");
    checks.NotNull(hooks, "hooks");
    checks.NotNull(sampler, "sampler");
    checks.NotNull(telemetry, "telemetry");
    checks.NotNull(serviceClient, "serviceClient");
    checks.NotNull(applicationLifecycleConsumer, "applicationLifecycleConsumer");
    if (!checks.IsSuccessful() || !Preconditions::NotNull(sharedState->settings, "mSharedState.Settings")) return;
    ServiceLog::Trace("Analytics Service constructed.");
    _sharedState = std::move(sharedState);
    _hooks = std::move(hooks);
    _sampler = std::move(sampler);
    _telemetry = std::move(telemetry);
    _serviceClient = std::move(serviceClient);
    _applicationLifecycleConsumer = std::move(applicationLifecycleConsumer);
    _deviceInformation = std::move(deviceInformation);
    _wired = true;

    const auto& settings = *_sharedState->settings;
    if ((_userAcquisitionAdapter = settings.userAcquisitionAdapter)) _userAcquisitionAdapter->Bind(_hooks, _telemetry);
    if (settings.wasAlreadyInstalled) _sharedState->preferences->SetInt(GetPrefsKey("installed"), 1);

    // Unsubscribed by Dispose(), and by destruction at the latest.
    const auto& lifecycle = *_applicationLifecycleConsumer;
    _lifecycleSubscriptions.push_back(lifecycle.Started().Subscribe([this] { OnAppStarted(); }));
    _lifecycleSubscriptions.push_back(lifecycle.Updated().Subscribe(
        [this](float seconds) { DoTrackFrameTime(static_cast<double>(seconds) * 1000); }));
    _lifecycleSubscriptions.push_back(
        lifecycle.Paused().Subscribe([this](bool paused) { paused ? OnAppPaused() : OnAppResumed(); }));
    _lifecycleSubscriptions.push_back(lifecycle.Stopped().Subscribe([this] { OnAppShutdown(); }));
}

AnalyticsService::AnalyticsService(std::shared_ptr<Analytics::SharedState> sharedState,
                                   std::shared_ptr<AnalyticsHooks> hooks, std::shared_ptr<AnalyticsSampler> sampler,
                                   std::shared_ptr<DefaultAnalyticsTelemetryBase> telemetry,
                                   std::shared_ptr<ServiceClientBase> serviceClient,
                                   std::shared_ptr<IApplicationLifecycleConsumer> applicationLifecycleConsumer,
                                   std::shared_ptr<const AnalyticsSettings>)
    : AnalyticsService(std::move(sharedState), std::move(hooks), std::move(sampler), std::move(telemetry),
                       std::move(serviceClient), std::move(applicationLifecycleConsumer),
                       std::shared_ptr<DeviceInformation>()) {}

void AnalyticsService::OnDispose() {
    _lifecycleSubscriptions.clear();
    _applicationLifecycleConsumer.reset();
    if (_userAcquisitionAdapter) _userAcquisitionAdapter->Unbind(_hooks);
    if (_autoTrack) _autoTrack->Dispose();
    _autoTrack.reset();
}

PreconditionsResult AnalyticsService::CheckNotDisposed(std::string_view operation) const {
    if (auto alive =
            Preconditions::False(IsDisposed(), "AnalyticsService was already disposed when calling {0}()", operation);
        !alive)
        return alive;
    return Preconditions::True(_wired, "AnalyticsService was constructed without its collaborators");
}

PreconditionsResult AnalyticsService::CheckReady(std::string_view operation) const {
    if (auto alive = CheckNotDisposed(operation); !alive) return alive;
    return CheckStarted(operation);
}

PreconditionsResult AnalyticsService::CheckStarted(std::string_view operation) const {
    if (_sharedState->CheckStarted(operation)) return {};
    return PreconditionsResult(base::Format("{0}() has been called before OnAppStarted().", operation));
}

void AnalyticsService::LogFailure(std::string_view failureText) {
    ServiceLog::Error(std::current_exception(), "{0}", failureText);
}

const std::string& AnalyticsService::GetPrefsKey(std::string_view subKey) const {
    const std::lock_guard lock(_prefsKeysLock);
    auto key = _prefsKeys.find(subKey);
    if (key == _prefsKeys.end())
        key = _prefsKeys
                  .emplace(std::string(subKey),
                           base::Format("Qorva_Metrics_Analytics_{0}_{1}", subKey, _sharedState->settings->appId))
                  .first;
    return key->second;
}

std::int32_t AnalyticsService::DateTimeToTimestampUtc(base::DateTime dateTimeUtc) {
    if (!Preconditions::True(dateTimeUtc.Kind() == base::DateTimeKind::Utc, "DateTimeKind.Utc == dateTimeUtc.Kind"))
        return 0;
    if (dateTimeUtc == kZeroUtcValue) return 0;
    return base::SaturatingCast<std::int32_t>(TimeUtil::DateTimeToTimestamp(dateTimeUtc));
}

base::DateTime AnalyticsService::TimestampToDateTimeUtc(std::int32_t timestamp) {
    return timestamp == 0 ? kZeroUtcValue : TimeUtil::TimestampToDateTime(timestamp);
}

std::int32_t AnalyticsService::GetTimestamp(std::string_view subKey) const {
    return _sharedState->preferences->GetInt(GetPrefsKey(subKey));
}

void AnalyticsService::SetTimestamp(std::string_view subKey, base::DateTime time) {
    _sharedState->preferences->SetInt(GetPrefsKey(subKey), DateTimeToTimestampUtc(time));
}

void AnalyticsService::ChangeState(GameState state) {
    _lastState = state;
    _lastStateTimeUtc = _sharedState->UtcNow();
}

void AnalyticsService::RecordPotentialEndOfSession(bool save) {
    _potentialEndSessionUtc = _sharedState->UtcNow();
    SetTimestamp(kPreviousStart, _startSessionUtc);
    SetTimestamp(kPreviousActive, _activeSessionUtc);
    SetTimestamp(kPreviousEnd, _potentialEndSessionUtc);
    _sharedState->preferences->SetString(GetPrefsKey(kPreviousSessionId), _sharedState->sessionId.value_or(""));
    if (save) _sharedState->preferences->Save();
}

void AnalyticsService::RemovePotentialEndOfSession(bool save) {
    for (const auto subKey : {kPreviousStart, kPreviousActive, kPreviousEnd, kPreviousSessionId})
        _sharedState->preferences->DeleteKey(GetPrefsKey(subKey));
    if (save) _sharedState->preferences->Save();
}

void AnalyticsService::TrackSessionStart(bool coldStart) {
    _sharedState->sessionId = base::Guid::New().ToString();
    Send(Track::CountArgs{.counter = "session",
                          .value = 1,
                          .taxonomy = Track::Taxonomy("started", coldStart ? "cold_start" : "warm_start"),
                          .attribute = _sharedState->sessionId},
         "LogCount", "session");
}

void AnalyticsService::TrackSessionEnd(bool normalClose, base::DateTime start, base::DateTime active,
                                       base::DateTime end, const std::optional<std::string>& sessionId) {
    MultiPreconditions checks;
    checks.True(start != kZeroUtcValue, "startSessionUtc != ZeroUtcValue");
    checks.True(end != kZeroUtcValue, "endSessionUtc != ZeroUtcValue");
    checks.True(start <= end, "startSessionUtc <= endSessionUtc");
    checks.True(active <= end, "activeSessionUtc <= endSessionUtc");
    if (!checks.IsSuccessful()) return;
    const bool isOffline = _sharedState->isOffline;
    Send(Track::CountArgs{.counter = "session",
                          .value = WholeSeconds(end - start),
                          .taxonomy = Track::Taxonomy("ended", normalClose ? "cold_close" : "background"),
                          .attribute = sessionId,
                          .overrideFromTime = end},
         "LogCount", "session");
    Send(Track::SessionArgs{.startTs = start,
                            .endTs = end,
                            .activeTime = active == kZeroUtcValue ? std::nullopt : std::optional(active),
                            .taxonomy = Track::Taxonomy(isOffline ? "offline" : "online"),
                            .attribute1 = sessionId},
         "LogSession", "");
}

void AnalyticsService::ForwardAppLoadId(bool initialize, std::string_view action) {
    const std::string_view operation = initialize ? "InitializeAppLoadId" : "RefreshAppLoadId";
    MultiPreconditions checks;
    checks.CheckForFailure(CheckNotDisposed(operation));
    checks.True(_sharedState && _sharedState->hasStarted, "mSharedState.HasStarted");
    checks.NotNull(_sharedState ? _sharedState->trackService : nullptr, "mSharedState.TrackService");
    if (!checks.IsSuccessful()) return;
    ServiceLog::Trace("Analytics Service: {0}() called.", operation);
    auto& track = *_sharedState->trackService;
    initialize ? track.InitializeAppLoadId(action, true) : track.RefreshAppLoadId(action, true);
}

bool AnalyticsService::SetGamePhase(GamePhase phase) {
    ServiceLog::Trace("Analytics Core service: SetGamePhase('{0}')", phase);
    if (_sharedState) _sharedState->currentGamePhase = phase;
    return true;
}

bool AnalyticsService::SetUserData(std::string_view userData) {
    ServiceLog::Trace("Analytics Core service: SetUserData('{0}')", userData);
    if (_sharedState) _sharedState->currentUserData = userData;
    return true;
}

bool AnalyticsService::SetOfflineStatus(bool isOffline) {
    if (!CheckReady("SetOfflineStatus")) return false;
    return Guarded("SetOfflineStatus() failed", [&] {
        ServiceLog::Trace("Analytics Service: SetOfflineStatus('{0}')", isOffline);
        _sharedState->isOffline = isOffline;
        return true;
    });
}

std::optional<std::string> AnalyticsService::SessionId() const {
    if (!Preconditions::False(IsDisposed(), "AnalyticsService was already disposed when getting SessionId") ||
        !_sharedState)
        return std::nullopt;
    try {
        return _sharedState->sessionId;
    } catch (...) {
        LogFailure("SessionId failed");
        return std::string();
    }
}

bool AnalyticsService::OnAppStarted() {
    if (!CheckNotDisposed("OnAppStarted") ||
        !Preconditions::False(_sharedState->hasStarted, "OnAppStarted() has been called twice."))
        return false;
    return Guarded("OnAppStarted() failed", [&] {
        ServiceLog::Trace("Analytics Service: OnAppStarted()");
        ChangeState(GameState::StartedApp);
        _sharedState->hasStarted = true;
        const base::DateTime now = _sharedState->UtcNow();
        _subSessionStart = now;
        auto& preferences = *_sharedState->preferences;
        if (GetTimestamp(kInstalledUtcTimestamp) == 0) {
            SetTimestamp(kInstalledUtcTimestamp, now);
            preferences.Save();
        }

        bool continued = false;
        if (const std::int32_t end = GetTimestamp(kPreviousEnd); end != 0) {
            const std::int32_t start = GetTimestamp(kPreviousStart);
            const std::int32_t active = GetTimestamp(kPreviousActive);
            const std::string storedId = preferences.GetString(GetPrefsKey(kPreviousSessionId));
            if (!storedId.empty()) {
                const base::DateTime endTime = TimestampToDateTimeUtc(end);
                if (start == 0 || start >= end ||
                    endTime + _sharedState->settings->newSessionAfterInactivityTimeSpan <= now) {
                    TrackSessionEnd(false, TimestampToDateTimeUtc(start), TimestampToDateTimeUtc(active), endTime,
                                    storedId);
                } else {
                    _startSessionUtc = TimestampToDateTimeUtc(start);
                    _activeSessionUtc = TimestampToDateTimeUtc(active);
                    _sharedState->sessionId = storedId;
                    continued = true;
                }
            }
            RemovePotentialEndOfSession(false);
        }
        if (!continued) {
            _startSessionUtc = _sharedState->UtcNow();
            TrackSessionStart(true);
            TrackPackageVersions();
        }
        RecordPotentialEndOfSession(true);

        _currentFrameRateLimiter = 1;
        _loadTimeAccumulatedInSeconds = _sharedState->settings->coldStartLoadTime;
        _telemetry->BeginProcessing();
        _lastTimeSentFpsUtc = now;
        _lastStartLoadTimeUtc = now;
        _loadType = LoadType::ColdBoot;
        _autoTrack = AutoTrack::Create(*this);
        _hooks->RaiseAppStarted();
        InitializeAppLoadId("OnAppStarted");
        return true;
    });
}

bool AnalyticsService::OnAppShutdown() {
    if (!CheckReady("OnAppShutdown")) return false;
    return Guarded("OnAppShutdown() failed", [&] {
        ServiceLog::Trace("Analytics Service: OnAppShutdown()");
        InternalHeartBeat(false);
        ChangeState(GameState::ShutDownApp);
        const base::DateTime end = _sharedState->UtcNow();
        _potentialEndSessionUtc = end;
        TrackSessionEnd(true, _startSessionUtc, _activeSessionUtc, end, _sharedState->sessionId);
        RemovePotentialEndOfSession(true);
        RefreshAppLoadId("OnAppShutdown");
        _sharedState->hasStarted = false;
        _sharedState->sessionId.reset();
        if (_autoTrack) _autoTrack->Dispose();
        _autoTrack.reset();
        _hooks->RaiseAppShutdown();
        return true;
    });
}

bool AnalyticsService::OnAppPaused() {
    if (!CheckNotDisposed("OnAppPaused")) return false;
    ServiceLog::Trace("Analytics Service: OnAppPaused()");
    return _sharedState->hasStarted && InternalOnAppPaused();
}

bool AnalyticsService::InternalOnAppPaused() {
    if (!CheckReady("InternalOnAppPaused")) return false;
    if (_appPaused) {
        ServiceLog::Debug("OnAppPaused() has been called twice.");
        return false;
    }
    return Guarded("InternalOnAppPaused() failed", [&] {
        const base::DateTime now = _sharedState->UtcNow();
        if (_loadType != LoadType::None)
            _loadTimeAccumulatedInSeconds += base::TotalSeconds(now - _lastStartLoadTimeUtc);
        _telemetry->OnAppPaused();
        ChangeState(GameState::PausedApp);
        _appPaused = true;
        RecordPotentialEndOfSession(true);
        _subSessionEnd = now;
        Send(Track::CountArgs{.counter = "session",
                              .value = WholeSeconds(now - _subSessionStart),
                              .taxonomy = Track::Taxonomy("backgrounded", "background"),
                              .attribute = _sharedState->sessionId},
             "LogCount", "session");
        RefreshAppLoadId("OnAppPaused");
        _hooks->RaiseAppPaused();
        _sharedState->trackService->SendImmediately();
        InternalHeartBeat(false);
        return true;
    });
}

bool AnalyticsService::OnAppResumed() {
    if (!CheckNotDisposed("OnAppResumed")) return false;
    ServiceLog::Trace("Analytics Service: OnAppResumed()");
    return _sharedState->hasStarted && InternalOnAppResumed();
}

bool AnalyticsService::InternalOnAppResumed() {
    if (!CheckReady("InternalOnAppResumed")) return false;
    if (!_appPaused) {
        ServiceLog::Debug("OnAppResumed() has been called, but OnAppPaused() was not called.");
        return false;
    }
    return Guarded("InternalOnAppResumed() failed", [&] {
        RemovePotentialEndOfSession(false);
        const base::DateTime now = _sharedState->UtcNow();
        _subSessionStart = now;
        Send(Track::CountArgs{.counter = "session",
                              .value = WholeSeconds(now - _subSessionEnd),
                              .taxonomy = Track::Taxonomy("foregrounded", "warm_start"),
                              .attribute = _sharedState->sessionId},
             "LogCount", "session");
        if (_loadType == LoadType::None) {
            _loadTimeAccumulatedInSeconds = 0;
            _loadType = LoadType::AfterResume;
        }
        _lastStartLoadTimeUtc = now;
        _telemetry->OnAppResumed();
        if (_lastStateTimeUtc + _sharedState->settings->newSessionAfterInactivityTimeSpan <= now) {
            // The active time is carried into the new session.
            TrackSessionEnd(false, _startSessionUtc, _activeSessionUtc, _lastStateTimeUtc, _sharedState->sessionId);
            _startSessionUtc = _sharedState->UtcNow();
            TrackSessionStart(false);
        }
        RecordPotentialEndOfSession(true);
        ChangeState(GameState::ResumedApp);
        _appPaused = false;
        TrackVisitIfDue();
        _hooks->RaiseAppResumed();
        RefreshAppLoadId("OnAppResumed");
        InternalHeartBeat(false);
        return true;
    });
}

bool AnalyticsService::OnHeartBeat() {
    if (!CheckNotDisposed("OnHeartBeat")) return false;
    return _sharedState->hasStarted && InternalHeartBeat(true);
}

bool AnalyticsService::InternalHeartBeat(bool raiseEvent) {
    if (!Preconditions::True(_sharedState->hasStarted, "mSharedState.HasStarted")) return false;
    return Guarded("InternalHeartBeat() failed", [&] {
        const double storedEnd = GetTimestamp(kPreviousEnd);
        const double now = static_cast<double>(TimeUtil::DateTimeToTimestamp(_sharedState->UtcNow()));
        if (base::TotalSeconds(_sharedState->settings->autoSaveEndSessionAfterTimeSpan) + storedEnd <= now)
            RecordPotentialEndOfSession(false);
        _telemetry->OnHeartBeat();
        if (raiseEvent) _hooks->RaiseHeartBeat();
        return true;
    });
}

bool AnalyticsService::OnRenewSession(bool isOffline) {
    if (!CheckReady("OnRenewSession") ||
        !Preconditions::True(_authenticatedSnid.has_value(),
                             "OnRenewSession() has been called without calling OnUserAuthenticated() first."))
        return false;
    return Guarded("OnRenewSession() failed", [&] {
        ServiceLog::Trace("Analytics Service: OnRenewSession('{0}')", isOffline);
        const base::DateTime end = _sharedState->UtcNow();
        _potentialEndSessionUtc = end;
        TrackSessionEnd(true, _startSessionUtc, _activeSessionUtc, end, _sharedState->sessionId);
        _startSessionUtc = end;
        _sharedState->isOffline = isOffline;
        TrackSessionStart(false);
        _activeSessionUtc = _startSessionUtc;
        RecordPotentialEndOfSession(true);
        _hooks->RaiseRenewSession(isOffline);
        RefreshAppLoadId("OnRenewSession");
        InternalHeartBeat(false);
        return true;
    });
}

void AnalyticsService::Send(const Track::TrackCallArgs& call, std::string actionName, std::string parameter,
                            std::function<void()> onSuccess) {
    SharedState::Callback(_sharedState->trackService->Log(call), std::move(actionName), std::move(parameter),
                          std::move(onSuccess));
}

}  // namespace Qorva::Analytics
