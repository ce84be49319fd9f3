// Frame times, kept per game phase and user data in one-millisecond buckets and sent as percentiles on a growing
// period, and load times, from the start, a resume or the end of an interactive phase to the next interactive start.
#include <cmath>

#include "base/values/Saturate.h"
#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/logger/Log.h"
#include "kit/metrics/analytics/AnalyticsService.h"

namespace Qorva::Analytics {
namespace {

using ServiceLog = Log<AnalyticsService>;

/// A frame a little under a budget counts one bucket lower; one that reaches it counts in the budget's bucket.
struct FrameBudget {
    double time;
    std::int64_t bucket;
};
constexpr FrameBudget kFrameBudgets[] = {{1000.0f / 60, 17}, {1000.0f / 30, 34}, {1000.0f / 15, 67}};

}  // namespace

bool AnalyticsService::DoTrackFrameTime(double frameTimeInMs) {
    if (!CheckReady("DoTrackFrameTime")) return false;
    return InternalDoTrackFrameTime(frameTimeInMs);
}

bool AnalyticsService::InternalDoTrackFrameTime(double frameTimeInMs) {
    const auto& settings = *_sharedState->settings;
    MultiPreconditions checks;
    checks.True(_sharedState->hasStarted, "mSharedState.HasStarted");
    checks.True(settings.maxFrameTimeStored >= 0, "mSharedState.Settings.MaxFrameTimeStored");
    checks.True(frameTimeInMs >= 0, "Passed frame time is negative.");
    if (!checks.IsSuccessful()) return false;
    if (settings.maxFrameTimeStored == 0) return true;
    return Guarded("InternalDoTrackFrameTime() failed", [&] {
        const GamePhase phase = _sharedState->currentGamePhase;
        const std::string& userData = _sharedState->currentUserData;
        if (_sampler->ShouldTrackFrameTime(phase, userData)) {
            auto entry = _totalFrameTimes.find(FrameKeyView{phase, userData});
            if (entry == _totalFrameTimes.end())
                entry = _totalFrameTimes
                            .emplace(FrameKey{phase, userData},
                                     FrameData{std::vector<std::uint16_t>(settings.maxFrameTimeStored), 0})
                            .first;
            FrameData& data = entry->second;
            std::int64_t index = base::SaturatingCast<std::int64_t>(std::ceil(frameTimeInMs));
            for (const auto& budget : kFrameBudgets)
                if (frameTimeInMs < budget.time && index == budget.bucket) --index;
            index = std::min<std::int64_t>(index, std::ssize(data.buckets) - 1);
            if (data.buckets[index] == 0xFFFF)
                for (auto& bucket : data.buckets) bucket >>= 1;
            ++data.buckets[index];
            data.maxFrameTime = std::max(data.maxFrameTime, static_cast<float>(frameTimeInMs));
            ++_numberOfPerfSamples;
            _accumulatedFrameTime += frameTimeInMs;

            const base::TimeSpan period = _accumulatedFrameTime / _numberOfPerfSamples < settings.lowFrameRateInMs
                                              ? settings.sendFpsToBackendForHighFrameRatesTimeSpan
                                              : settings.sendFpsToBackendForLowFrameRatesTimeSpan;
            const base::TimeSpan effective(base::SaturatingCast<std::int64_t>(
                static_cast<float>(_currentFrameRateLimiter * static_cast<float>(period.count()))));
            const base::DateTime now = _sharedState->UtcNow();
            if (now - _lastTimeSentFpsUtc >= effective) {
                CalculateFrameTimesAndSend();
                _currentFrameRateLimiter *= settings.frameRateLimiterMultiplier;
                _lastTimeSentFpsUtc = now;
            }
        }
        _hooks->RaiseTrackFrameTime(phase, userData, frameTimeInMs);
        InternalHeartBeat(false);
        return true;
    });
}

void AnalyticsService::CalculateFrameTimesAndSend() {
    for (auto& [key, data] : _totalFrameTimes) CalculateFrameTimesAndSend(key, data);
    _numberOfPerfSamples = 0;
    _accumulatedFrameTime = 0;
}

void AnalyticsService::CalculateFrameTimesAndSend(const FrameKey& key, FrameData& data) {
    std::int64_t count = 0, sum = 0;
    for (std::size_t i = 0; i < data.buckets.size(); ++i) {
        count += data.buckets[i];
        sum += static_cast<std::int64_t>(i) * data.buckets[i];
    }
    if (count == 0) return;
    std::array<std::int64_t, 4> percentiles{};
    if (count == 1) {
        percentiles.fill(std::ranges::find_if(data.buckets, [](auto bucket) { return bucket > 0; }) -
                         data.buckets.begin());
    } else {
        const std::array<std::int64_t, 4> ranks{count / 2, 9 * count / 10, 95 * count / 100, 99 * count / 100};
        std::int64_t first = 1;
        for (std::size_t i = 0; i < data.buckets.size(); ++i) {
            for (std::size_t p = 0; p < ranks.size(); ++p)
                if (first <= ranks[p] && ranks[p] < first + data.buckets[i])
                    percentiles[p] = static_cast<std::int64_t>(i);
            first += data.buckets[i];
        }
    }
    const std::pair<std::string_view, std::int64_t> figures[] = {
        {"average", sum / count}, {"p50", percentiles[0]},
        {"p90", percentiles[1]},  {"p95", percentiles[2]},
        {"p99", percentiles[3]},  {"p100", base::SaturatingCast<std::int64_t>(std::trunc(data.maxFrameTime + 0.5))}};

    const auto& [phase, userData] = key;
    if (const auto& facade = _sharedState->LogServiceFacade()) {
        Adapters::LogPerformanceBuilder builder;
        _sharedState->FillBuilder(builder, phase, userData);
        builder.numberOfSamples = base::SaturatingCast<std::int32_t>(count);
        facade->StartBatch();
        for (const auto& [name, value] : figures) {
            builder.frameTime = static_cast<double>(value);
            builder.category = "fps_" + std::string(name);
            facade->LogPerformance(builder);
        }
        facade->EndBatch();
    } else {
        const std::string phaseText = SharedState::GetCurrentGamePhase(phase, userData);
        for (const auto& [name, value] : figures) {
            const bool isAverage = name == "average";
            Send(Track::CountArgs{.counter = "performance",
                                  .value = value,
                                  .taxonomy = Track::Taxonomy(isAverage ? "fps" : "fps_" + std::string(name), phaseText,
                                                              std::string(name), std::to_string(count)),
                                  .attribute = _sharedState->sessionId},
                 "LogCount", "performance");
        }
    }
    std::ranges::fill(data.buckets, 0);
    data.maxFrameTime = 0;
}

bool AnalyticsService::OnStopInteractive() {
    if (!CheckReady("OnStopInteractive") ||
        !Preconditions::True(_isAppInteractive,
                             "OnStopInteractive() has been called, but OnStartInteractive() was not called."))
        return false;
    return Guarded("OnStopInteractive() failed", [&] {
        ServiceLog::Trace("Analytics Service: OnStopInteractive()");
        if (_loadType == LoadType::None) {
            _loadTimeAccumulatedInSeconds = 0;
            _lastStartLoadTimeUtc = _sharedState->UtcNow();
            _loadType = LoadType::AfterStopInteractive;
        }
        ChangeState(GameState::StoppedInteractive);
        _isAppInteractive = false;
        _hooks->RaiseStopInteractive();
        RefreshAppLoadId("OnStopInteractive");
        InternalHeartBeat(false);
        return true;
    });
}

bool AnalyticsService::OnStartInteractive(std::string_view userData) {
    if (!CheckReady("OnStartInteractive")) return false;
    if (_isAppInteractive && _lastState != GameState::ResumedApp) {
        ServiceLog::Info(
            "OnStartInteractive() has been called but the application is already interactive. Last "
            "state is {0}.",
            base::NameOf(_lastState));
        return false;
    }
    return Guarded("OnStartInteractive() failed", [&] {
        ServiceLog::Trace("Analytics Service: OnStartInteractive({0})", userData);
        SetUserData(userData);
        const base::DateTime now = _sharedState->UtcNow();
        if (_loadType != LoadType::None) {
            _loadTimeAccumulatedInSeconds += base::TotalSeconds(now - _lastStartLoadTimeUtc);
            const std::string category = base::NameOf(_loadType);
            if (const auto& facade = _sharedState->LogServiceFacade()) {
                Adapters::LogLoadTimeBuilder builder;
                _sharedState->FillBuilder(builder);
                builder.category = category;
                builder.loadTime = _loadTimeAccumulatedInSeconds;
                facade->LogLoadTime(builder);
            } else {
                Send(Track::CountArgs{.counter = "performance",
                                      .value = base::SaturatingCast<std::int64_t>(
                                          std::nearbyint(_loadTimeAccumulatedInSeconds)),
                                      .taxonomy = Track::Taxonomy("load_time", "load_screen", "total_time", category,
                                                                  _sharedState->settings->appVersion),
                                      .attribute = std::string(userData)},
                     "LogCount", "performance");
            }
            _loadTimeAccumulatedInSeconds = -1;
            _loadType = LoadType::None;
        }
        ChangeState(GameState::StartedInteractive);
        if (!_afterStartInteractive) _activeSessionUtc = now;
        _afterStartInteractive = true;
        _isAppInteractive = true;
        TrackVisitIfDue();
        _hooks->RaiseStartInteractive(_sharedState->currentUserData);
        RefreshAppLoadId("OnStartInteractive");
        InternalHeartBeat(false);
        return true;
    });
}

}  // namespace Qorva::Analytics
