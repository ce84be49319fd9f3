#include "kit/metrics/analytics/AnalyticsTelemetry.h"

#include <cmath>

#include "base/time/Clock.h"
#include "base/values/Saturate.h"
#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/logger/Log.h"
#include "platform/engine/MainThread.h"

namespace Qorva::Analytics {
namespace {

using TelemetryLog = Log<AnalyticsTelemetry>;

constexpr std::uint16_t kFullBucket = 0xFFFF;

/// A check that logged its own failure, for the gathered outcome.
PreconditionsResult Checked(bool passed, std::string_view what) {
    return passed ? PreconditionsResult() : PreconditionsResult(std::string(what));
}

std::optional<std::string> PresentOrNull(std::string_view text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

/// The six figures of a histogram, in the order they are sent.
struct Figures {
    std::int64_t count = 0;
    double average = 0;
    std::array<double, 4> percentiles{};
    double maximum = 0;
};

constexpr std::array<std::string_view, 4> kPercentileNames{"p50", "p90", "p95", "p99"};

/// The report of `last` is due `every` × `limiter` after it. Far limits do not overflow the calendar.
bool IsDue(base::DateTime last, base::TimeSpan every, float limiter, base::DateTime now) {
    return now - last >= base::FromSeconds(base::TotalSeconds(every) * limiter);
}

/// Where a character sorts when letter case is not looked at: white space, then punctuation and symbols in the
/// order below, then digits, then letters in alphabetical order, then every other byte by its value.
std::int32_t SortWeight(unsigned char c) {
    static constexpr std::string_view kSpaces = "\t\n\v\f\r ";
    static constexpr std::string_view kSymbols = "_-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$";
    if (const auto at = kSpaces.find(static_cast<char>(c)); at != std::string_view::npos)
        return static_cast<std::int32_t>(at) + 1;
    if (const auto at = kSymbols.find(static_cast<char>(c)); at != std::string_view::npos)
        return static_cast<std::int32_t>(kSpaces.size() + at) + 1;
    constexpr auto kDigits = static_cast<std::int32_t>(kSpaces.size() + kSymbols.size()) + 1;
    if (c >= '0' && c <= '9') return kDigits + (c - '0');
    if (c >= 'a' && c <= 'z') return kDigits + 10 + (c - 'a');
    if (c >= 'A' && c <= 'Z') return kDigits + 10 + (c - 'A');
    if (c < 0x80) return 0;  // control characters first
    return kDigits + 36 + c;
}

/// Texts in the order in which a reader sorts words, not by their bytes: "_id" < "2d" < "a" < "b" < "B". Letters
/// are compared first without their case; of two texts that differ only there, the one whose first differing letter
/// is small comes first ("b" < "B"). Texts that differ otherwise still differ, in byte order.
int CompareText(std::string_view left, std::string_view right) {
    const std::size_t common = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < common; ++i) {
        const std::int32_t l = SortWeight(static_cast<unsigned char>(left[i]));
        const std::int32_t r = SortWeight(static_cast<unsigned char>(right[i]));
        if (l != r) return l < r ? -1 : 1;
    }
    if (left.size() != right.size()) return left.size() < right.size() ? -1 : 1;
    for (std::size_t i = 0; i < common; ++i) {
        const bool lUpper = left[i] >= 'A' && left[i] <= 'Z';
        const bool rUpper = right[i] >= 'A' && right[i] <= 'Z';
        if (lUpper != rUpper) return lUpper ? 1 : -1;
    }
    return left.compare(right);
}

/// Ends the flow with the task's outcome, and then the event. `result` is the task's value, if it has one.
void EndTelemetry(AnalyticsTelemetryBase& telemetry, const base::Task<>& task, const Result<>* result, CodeFlowId flow,
                  RecordedEventId event) {
    if (!task.IsDone()) {
        telemetry.EndCodeFlowWithFailure(flow, "TaskNotCompleted");
    } else if (task.IsFaulted()) {
        task.Errors();  // Counted here; reporting the fault is for the task's owner.
        telemetry.EndCodeFlowWithFailure(flow, "TaskFaulted");
    } else if (task.IsCanceled()) {
        telemetry.EndCodeFlowWithFailure(flow, "TaskCanceled");
    } else if (result && result->PeekSuccessful()) {
        telemetry.EndCodeFlowWithSuccess(flow, "success");
    } else {
        const auto& error = result ? result->GetErrorInfo() : nullptr;
        const std::string text = error ? error->ErrorText() : std::string();
        telemetry.EndCodeFlowWithFailure(flow, text.empty() ? "unknown" : text);
    }
    telemetry.EndRecordedEvent(event);
}

}  // namespace

bool AnalyticsTelemetry::KeyOrder::operator()(const Key& left, const Key& right) const {
    if (left.phase != right.phase) return left.phase < right.phase;
    for (const auto field : {&Key::userData, &Key::name, &Key::nameUserData})
        if (const int order = CompareText(left.*field, right.*field); order != 0) return order < 0;
    return false;
}

base::TimeSpan AnalyticsTelemetry::InitialRecordedEvent::DurationAt(base::TimeSpan now) const {
    const base::TimeSpan background =
        backgroundedDuration + (backgroundedSince ? now - *backgroundedSince : base::TimeSpan{});
    return std::max(now - beginTime - background, base::TimeSpan{});
}

AnalyticsTelemetry::AnalyticsTelemetry(std::shared_ptr<SharedState> sharedState,
                                       std::shared_ptr<AnalyticsHooks> hooks) {
    MultiPreconditions checks;
    checks.NotNull(sharedState, "sharedState");
    checks.NotNull(hooks, "hooks");
    if (!checks.IsSuccessful()) return;
    // A shared state made over a disposed track package kept none of its parts: this keeps nothing either, and
    // refuses every call, rather than reading settings that are not there.
    if (!Preconditions::NotNull(sharedState->settings, "mSharedState.Settings")) return;
    _sharedState = std::move(sharedState);
    _hooks = std::move(hooks);
    const auto& facade = _sharedState->LogServiceFacade();
    if (!facade || !_sharedState->settings->logServiceAnalyticsRequired) return;
    // The adapter is unsubscribed when this is disposed; until then it may call back from any thread.
    const auto relay = _logCallRelay = std::make_shared<LogCallRelay>(*this);
    _beginLog = facade->BeginLog().Subscribe(
        [relay](const RemoteLog::LogEventArgs<Result<>>& call) { MeasureLogCall(relay->Telemetry(), call); });
    _beginLogBatch =
        facade->BeginLogBatch().Subscribe([relay](const RemoteLog::LogEventArgs<RemoteLog::LogBatchResult>& call) {
            MeasureLogCall(relay->Telemetry(), call);
        });
}

AnalyticsTelemetry::~AnalyticsTelemetry() {
    if (_logCallRelay) _logCallRelay->Detach();
}

void AnalyticsTelemetry::OnDispose() {
    if (const auto& facade = _sharedState ? _sharedState->LogServiceFacade() : nullptr) facade->ClearTelemetryEvents();
    if (_logCallRelay) _logCallRelay->Detach();
    _beginLog.Reset();
    _beginLogBatch.Reset();
}

std::weak_ptr<AnalyticsTelemetry> AnalyticsTelemetry::LogCallRelay::Telemetry() const {
    const std::lock_guard lock(_mutex);
    return _telemetry ? _telemetry->weak_from_this() : std::weak_ptr<AnalyticsTelemetry>();
}

void AnalyticsTelemetry::LogCallRelay::Detach() {
    const std::lock_guard lock(_mutex);
    _telemetry = nullptr;
}

base::TimeSpan AnalyticsTelemetry::Elapsed() const {
    if (elapsedTimeFunction) return elapsedTimeFunction();
    const base::TimeSpan now = base::Clock::Current().Monotonic();
    if (!_firstReading) _firstReading = now;
    return now - *_firstReading;
}

bool AnalyticsTelemetry::IsActive() const {
    return !IsDisposed() && _sharedState && _sharedState->hasStarted;
}

bool AnalyticsTelemetry::CheckActive(std::string_view operation, std::string_view disposedIn) const {
    MultiPreconditions checks;
    checks.False(IsDisposed(), "AnalyticsTelemetry was already disposed when calling {0}()",
                 disposedIn.empty() ? operation : disposedIn);
    if (!checks.True(_sharedState != nullptr, "AnalyticsTelemetry has no shared state to work on")) return false;
    checks.CheckForFailure(Checked(_sharedState->CheckStarted(operation), "started"));
    return checks.IsSuccessful();
}

void AnalyticsTelemetry::LogFailure(std::string_view operation) const {
    TelemetryLog::Error(std::current_exception(), "{0}() failed", operation);
}

RecordedEventId AnalyticsTelemetry::BeginRecordedEvent(std::string_view eventName, std::string_view eventUserData) {
    MultiPreconditions checks;
    checks.CheckForFailure(Checked(CheckActive("BeginRecordedEvent"), "active"));
    checks.NotNullOrEmpty(eventName, "EventName can't be null or empty.");
    if (_sharedState) {
        const std::int32_t limit = _sharedState->settings->telemetryRecordEventLimit;
        checks.True(std::ssize(_begunRecordedEvents) < limit, "The TelemetryRecordEventLimit of {0} has been reached",
                    limit);
    }
    if (!checks.IsSuccessful()) return {};
    try {
        TelemetryLog::Trace("Analytics Telemetry: BeginRecordedEvent('{0}')", eventName);
        const RecordedEventId id = _nextEventId;
        _nextEventId = id.Next();
        const base::TimeSpan now = Elapsed();
        _begunRecordedEvents[id] = {.phase = _sharedState->currentGamePhase,
                                    .userData = _sharedState->currentUserData,
                                    .eventName = std::string(eventName),
                                    .eventUserData = std::string(eventUserData),
                                    .beginTime = now,
                                    .backgroundedSince = _paused ? std::optional(now) : std::nullopt};
        return id;
    } catch (...) {
        LogFailure("BeginRecordedEvent");
        return {};
    }
}

bool AnalyticsTelemetry::EndRecordedEvent(RecordedEventId eventId) {
    if (!CheckActive("EndRecordedEvent")) return false;
    try {
        const auto found = _begunRecordedEvents.find(eventId);
        if (!Preconditions::True(found != _begunRecordedEvents.end(),
                                 "Analytics Telemetry: EndRecordedEvent('unknown')"))
            return false;
        TelemetryLog::Trace("Analytics Telemetry: EndRecordedEvent('{0}')", found->second.eventName);
        const base::TimeSpan now = Elapsed();
        const InitialRecordedEvent event = std::move(found->second);
        _begunRecordedEvents.erase(found);
        const base::TimeSpan duration = event.DurationAt(now);
        AddRecordedEvent({event.phase, event.userData, event.eventName, event.eventUserData},
                         base::TotalMilliseconds(duration));
        _hooks->RaiseRecordedEvent(event.phase, event.userData, event.eventName, event.eventUserData, duration);
        return true;
    } catch (...) {
        LogFailure("EndRecordedEvent");
        return false;
    }
}

bool AnalyticsTelemetry::OnRecordedEvent(std::string_view eventName, std::string_view eventUserData,
                                         base::TimeSpan eventDuration) {
    if (!CheckActive("OnRecordedEvent")) return false;
    try {
        TelemetryLog::Trace("Analytics Telemetry: EndRecordedEvent('{0}')", eventName);
        const GamePhase phase = _sharedState->currentGamePhase;
        const std::string userData = _sharedState->currentUserData;
        AddRecordedEvent({phase, userData, std::string(eventName), std::string(eventUserData)},
                         base::TotalMilliseconds(eventDuration));
        _hooks->RaiseRecordedEvent(phase, userData, eventName, eventUserData, eventDuration);
        return true;
    } catch (...) {
        LogFailure("OnRecordedEvent");
        return false;
    }
}

std::int32_t AnalyticsTelemetry::BucketCount() {
    if (_cachedRecordedEventBucketSize > 0) return _cachedRecordedEventBucketSize;
    const auto& settings = *_sharedState->settings;
    const double count = std::floor(std::log(base::TotalMilliseconds(settings.maxRecordedEventTime)) /
                                    std::log(settings.recordedEventTimePowerBase)) +
                         1;
    if (!std::isfinite(count) || count < 1 || count > std::numeric_limits<std::uint16_t>::max())
        throw base::InvalidOperationException(base::Format(
            "MaxRecordedEventTime and RecordedEventTimePowerBase give no finite number of buckets ({0})", count));
    return _cachedRecordedEventBucketSize = static_cast<std::int32_t>(count);
}

void AnalyticsTelemetry::AddRecordedEvent(const Key& key, double milliseconds) {
    const auto& settings = *_sharedState->settings;
    const std::int32_t bucketCount = BucketCount();
    if (auto known = _recordedEventSamples.find(key); Preconditions::True(
            std::ssize(_recordedEventSamples) < settings.telemetryRecordEventLimit,
            "The TelemetryRecordEventLimit of {0} has been reached", settings.telemetryRecordEventLimit)) {
        if (known == _recordedEventSamples.end())
            known = _recordedEventSamples
                        .emplace(key, RecordedEventSamples{std::vector<std::uint16_t>(bucketCount),
                                                           std::vector<float>(bucketCount), 0})
                        .first;
        RecordedEventSamples& samples = known->second;
        samples.maxTime = std::max(samples.maxTime, static_cast<float>(milliseconds));
        const double clamped = std::clamp(milliseconds, 1.0, base::TotalMilliseconds(settings.maxRecordedEventTime));
        const auto index = std::clamp(
            base::SaturatingCast<std::int32_t>(std::log(clamped) / std::log(settings.recordedEventTimePowerBase)), 0,
            bucketCount - 1);
        if (samples.buckets[index] == kFullBucket) {
            for (auto& bucket : samples.buckets) bucket >>= 1;
            for (auto& total : samples.totalPerBucket) total *= 0.5f;
        }
        ++samples.buckets[index];
        samples.totalPerBucket[index] += static_cast<float>(milliseconds);
    }
    // Also after a refused sample, so that a full table is reported and the reports go on.
    ReportWhenDue(_lastTimeSentRecordedEventUtc, _currentSentRecordedEventLimiter,
                  settings.sendRecordedEventEveryTimeSpan, settings.sentRecordedEventLimiterMultiplier,
                  [this] { ReportRecordedEvents(); });
}

void AnalyticsTelemetry::ReportWhenDue(base::DateTime& lastSent, float& limiter, base::TimeSpan every, float multiplier,
                                       const std::function<void()>& report) {
    const base::DateTime now = _sharedState->UtcNow();
    if (_reporting || !IsDue(lastSent, every, limiter, now)) return;
    struct Reporting {
        explicit Reporting(bool& flag) : flag(flag) { flag = true; }
        ~Reporting() { flag = false; }
        bool& flag;
    } reporting(_reporting);
    report();
    limiter *= multiplier;
    lastSent = now;
}

void AnalyticsTelemetry::ReportRecordedEvents() {
    for (auto& [key, samples] : _recordedEventSamples) ReportRecordedEvent(key, samples);
}

void AnalyticsTelemetry::ReportRecordedEvent(const Key& key, RecordedEventSamples& samples) {
    Figures figures;
    float total = 0;
    for (std::size_t i = 0; i < samples.buckets.size(); ++i) {
        figures.count += samples.buckets[i];
        total += samples.totalPerBucket[i];
    }
    if (figures.count == 0) return;
    const auto bucketMean = [&](std::size_t i) {
        return samples.totalPerBucket[i] / static_cast<float>(samples.buckets[i]);
    };
    if (figures.count == 1) {
        const auto first = std::ranges::find_if(samples.buckets, [](std::uint16_t count) { return count > 0; });
        figures.percentiles.fill(bucketMean(first - samples.buckets.begin()));
    } else {
        const std::int64_t n = figures.count;
        const std::array<std::int64_t, 4> ranks{n / 2, 9 * n / 10, 95 * n / 100, 99 * n / 100};
        std::int64_t before = 0;
        for (std::size_t i = 0; i < samples.buckets.size(); ++i) {
            for (std::size_t p = 0; p < ranks.size(); ++p)
                if (before <= ranks[p] && ranks[p] < before + samples.buckets[i])
                    figures.percentiles[p] = bucketMean(i);
            before += samples.buckets[i];
        }
    }
    figures.average = std::trunc(total / static_cast<float>(figures.count));
    figures.maximum = std::trunc(samples.maxTime + 0.5);

    const std::string& name = key.name;
    if (const auto& facade = _sharedState->LogServiceFacade()) {
        Adapters::LogPerformanceBuilder builder;
        _sharedState->FillBuilder(builder);
        if (!key.nameUserData.empty()) builder.gamePhase += "-" + key.nameUserData;
        builder.numberOfSamples = base::SaturatingCast<std::int32_t>(figures.count);
        const auto log = [&](std::string_view figure, double value) {
            builder.category = "event_" + name + "_" + std::string(figure);
            builder.frameTime = value;
            facade->LogPerformance(builder);
        };
        facade->StartBatch();
        log("average", figures.average);
        for (std::size_t p = 0; p < kPercentileNames.size(); ++p) log(kPercentileNames[p], figures.percentiles[p]);
        log("p100", figures.maximum);
        facade->EndBatch();
    } else {
        const std::string phase = SharedState::GetCurrentGamePhase(key.phase, key.userData);
        const auto count = [&](std::string_view figure, double value) {
            SharedState::Callback(
                _sharedState->trackService->LogCount(
                    {.counter = "event",
                     .value = base::SaturatingCast<std::int64_t>(value),
                     .taxonomy = Track::Taxonomy(name, phase, std::string(figure), std::to_string(figures.count),
                                                 PresentOrNull(key.nameUserData)),
                     .attribute = _sharedState->sessionId}),
                "LogCount", "event");
        };
        count("average", figures.average);
        for (std::size_t p = 0; p < kPercentileNames.size(); ++p) count(kPercentileNames[p], figures.percentiles[p]);
        count("p100", figures.maximum);
    }
    std::ranges::fill(samples.buckets, 0);
    std::ranges::fill(samples.totalPerBucket, 0.0f);
    samples.maxTime = 0;
}

CodeFlowId AnalyticsTelemetry::BeginCodeFlow(std::string_view codeFlowName, std::string_view codeFlowUserData) {
    MultiPreconditions checks;
    checks.CheckForFailure(Checked(CheckActive("BeginCodeFlow"), "active"));
    checks.NotNullOrEmpty(codeFlowName, "CodeFlowName can't be null or empty.");
    if (_sharedState) {
        const std::int32_t limit = _sharedState->settings->telemetryCodeFlowLimit;
        checks.True(std::ssize(_begunCodeFlows) < limit, "The TelemetryCodeFlowLimit of {0} has been reached", limit);
    }
    if (!checks.IsSuccessful()) return {};
    try {
        TelemetryLog::Trace("Analytics Telemetry: BeginCodeFlow('{0}')", codeFlowName);
        const CodeFlowId id = _nextCodeFlowId;
        _nextCodeFlowId = id.Next();
        _begunCodeFlows[id] = {.phase = _sharedState->currentGamePhase,
                               .userData = _sharedState->currentUserData,
                               .codeFlowName = std::string(codeFlowName),
                               .codeFlowUserData = std::string(codeFlowUserData),
                               .beginTime = Elapsed()};
        return id;
    } catch (...) {
        LogFailure("BeginCodeFlow");
        return {};
    }
}

bool AnalyticsTelemetry::EndCodeFlowWithSuccess(CodeFlowId codeFlowId, std::optional<std::string> info) {
    return EndCodeFlow("EndCodeFlowWithSuccess", codeFlowId, CodeFlowState::Success, std::move(info));
}

bool AnalyticsTelemetry::EndCodeFlowWithFailure(CodeFlowId codeFlowId, std::string_view codeFlowError) {
    if (!Preconditions::NotNullOrEmpty(codeFlowError, "CodeFlowError can't be null or empty.")) return false;
    return EndCodeFlow("EndCodeFlowWithFailure", codeFlowId, CodeFlowState::Failure, std::string(codeFlowError));
}

bool AnalyticsTelemetry::EndCodeFlow(std::string_view operation, CodeFlowId codeFlowId, CodeFlowState state,
                                     std::optional<std::string> info) {
    if (!CheckActive(operation, "EndCodeFlow")) return false;
    try {
        const auto found = _begunCodeFlows.find(codeFlowId);
        if (found == _begunCodeFlows.end()) {
            TelemetryLog::Info("Analytics Telemetry: {0}('unknown') was already removed", operation);
            return false;
        }
        TelemetryLog::Trace("Analytics Telemetry: {0}('{1}')", operation, found->second.codeFlowName);
        const InitialCodeFlow flow = std::move(found->second);
        _begunCodeFlows.erase(found);
        AddCodeFlow({flow.phase, flow.userData, flow.codeFlowName, flow.codeFlowUserData}, state, info.value_or(""),
                    true);
        _hooks->RaiseCodeFlow(flow.phase, flow.userData, flow.codeFlowName, flow.codeFlowUserData, state, info);
        return true;
    } catch (...) {
        LogFailure(operation);
        return false;
    }
}

void AnalyticsTelemetry::AddCodeFlow(const Key& key, CodeFlowState state, std::string_view info, bool canSend) {
    const auto& settings = *_sharedState->settings;
    if (Preconditions::True(std::ssize(_codeFlowCounts) < settings.telemetryCodeFlowLimit,
                            "The TelemetryCodeFlowLimit of {0} has been reached", settings.telemetryCodeFlowLimit)) {
        auto& outcomes = _codeFlowCounts[key];
        const auto same = std::ranges::find_if(
            outcomes, [&](const CodeFlowOutcome& outcome) { return outcome.state == state && outcome.info == info; });
        if (same == outcomes.end())
            outcomes.push_back({state, std::string(info), 1});
        else
            ++same->count;
    }
    // Also after a refused outcome: the report empties the table.
    if (canSend)
        ReportWhenDue(_lastTimeSentCodeFlowUtc, _currentSentCodeFlowLimiter, settings.sendCodeFlowEveryTimeSpan,
                      settings.sentCodeFlowLimiterMultiplier, [this] { ReportCodeFlows(); });
}

void AnalyticsTelemetry::ReportCodeFlows() {
    // Taken out first: a log call that ends while this reports counts into the next report.
    const auto counts = std::exchange(_codeFlowCounts, {});
    for (const auto& [key, outcomes] : counts) ReportCodeFlow(key, outcomes);
}

void AnalyticsTelemetry::ReportCodeFlow(const Key& key, const std::vector<CodeFlowOutcome>& outcomes) {
    std::int64_t total = 0;
    for (const auto& outcome : outcomes) total += outcome.count;
    if (total == 0) return;
    if (const auto& facade = _sharedState->LogServiceFacade()) {
        Adapters::LogPerformanceBuilder builder;
        _sharedState->FillBuilder(builder);
        if (!key.nameUserData.empty()) builder.gamePhase += "-" + key.nameUserData;
        builder.numberOfSamples = base::SaturatingCast<std::int32_t>(total);
        facade->StartBatch();
        for (const auto& outcome : outcomes) {
            builder.category = "codeFlow_" + key.name + "_" + base::NameOf(outcome.state) + "_" + outcome.info;
            builder.frameTime = static_cast<double>(outcome.count);
            facade->LogPerformance(builder);
        }
        facade->EndBatch();
        return;
    }
    const std::string phase = SharedState::GetCurrentGamePhase(key.phase, key.userData);
    for (const auto& outcome : outcomes) {
        std::string state = base::NameOf(outcome.state);
        if (!outcome.info.empty()) state += "_" + outcome.info;
        SharedState::Callback(_sharedState->trackService->LogCount(
                                  {.counter = "code_flow",
                                   .value = outcome.count,
                                   .taxonomy = Track::Taxonomy(key.name, phase, state, std::to_string(total),
                                                               PresentOrNull(key.nameUserData)),
                                   .attribute = _sharedState->sessionId}),
                              "LogCount", "code_flow");
    }
}

void AnalyticsTelemetry::BeginProcessing() {
    MultiPreconditions checks;
    checks.False(IsDisposed(), "AnalyticsTelemetry was already disposed when calling BeginProcessing()");
    checks.True(_sharedState != nullptr, "AnalyticsTelemetry has no shared state to work on");
    if (!checks.IsSuccessful()) return;
    try {
        const base::DateTime now = _sharedState->UtcNow();
        _lastTimeSentRecordedEventUtc = _lastTimeSentCodeFlowUtc = now;
        _currentSentRecordedEventLimiter = _currentSentCodeFlowLimiter = 1;
    } catch (...) {
        LogFailure("BeginProcessing");
    }
}

void AnalyticsTelemetry::OnHeartBeat() {
    if (!CheckActive("OnHeartBeat")) return;
    try {
        const auto& settings = *_sharedState->settings;
        const base::TimeSpan now = Elapsed();
        if (now - _lastHeartBeatElapsedTime < settings.telemetryHeartBeatPeriod) return;
        _lastHeartBeatElapsedTime = now;

        std::vector<RecordedEventId> discarded;
        for (const auto& [id, event] : _begunRecordedEvents) {
            if (event.DurationAt(now) < settings.discardRecordedEventTimeSpan) break;
            discarded.push_back(id);
        }
        for (const RecordedEventId id : discarded) {
            const InitialRecordedEvent event = std::move(_begunRecordedEvents.at(id));
            _begunRecordedEvents.erase(id);
            TelemetryLog::Warn(
                "Recorded event '{0}' was begun but not ended after {1} seconds. Presumed leaking. Discarding.",
                event.eventName, base::TotalSeconds(settings.discardRecordedEventTimeSpan));
            _hooks->RaiseDiscardedRecordedEvent(event.phase, event.userData, event.eventName, event.eventUserData);
        }

        std::vector<CodeFlowId> missing;
        for (const auto& [id, flow] : _begunCodeFlows) {
            if (flow.beginTime + settings.missingCodeFlowTimeSpan > now) break;
            missing.push_back(id);
        }
        for (std::size_t k = 0; k < missing.size(); ++k) {
            const InitialCodeFlow flow = std::move(_begunCodeFlows.at(missing[k]));
            TelemetryLog::Warn(
                "Code flow '{0}' was begun but not ended after {1} seconds. State will be marked as "
                "missing.",
                flow.codeFlowName, base::TotalSeconds(settings.missingCodeFlowTimeSpan));
            _begunCodeFlows.erase(missing[k]);
            AddCodeFlow({flow.phase, flow.userData, flow.codeFlowName, flow.codeFlowUserData}, CodeFlowState::Missing,
                        {}, k + 1 == missing.size());
            _hooks->RaiseMissingCodeFlow(flow.phase, flow.userData, flow.codeFlowName, flow.codeFlowUserData);
        }
    } catch (...) {
        LogFailure("OnHeartBeat");
    }
}

void AnalyticsTelemetry::OnAppPaused() {
    if (!CheckActive("OnAppPaused")) return;
    try {
        const base::TimeSpan now = Elapsed();
        _paused = true;
        for (auto& [id, event] : _begunRecordedEvents)
            if (!event.backgroundedSince) event.backgroundedSince = now;
    } catch (...) {
        LogFailure("OnAppPaused");
    }
}

void AnalyticsTelemetry::OnAppResumed() {
    if (!CheckActive("OnAppResumed")) return;
    try {
        const base::TimeSpan now = Elapsed();
        _paused = false;
        for (auto& [id, event] : _begunRecordedEvents) {
            if (event.backgroundedSince) event.backgroundedDuration += now - *event.backgroundedSince;
            event.backgroundedSince.reset();
        }
    } catch (...) {
        LogFailure("OnAppResumed");
    }
}

template <typename TResult>
void AnalyticsTelemetry::MeasureLogCall(std::weak_ptr<AnalyticsTelemetry> weakSelf,
                                        const RemoteLog::LogEventArgs<TResult>& call) {
    // The log service begins and ends its calls on whatever thread makes or ends them. Measuring a call there, as the
    // log service's own continuation, would let that thread change the telemetry's tables while the main thread does,
    // with no lock between them, and corrupt them. The telemetry, like the shared state that it reads, is the main
    // thread's: the measurement begins and ends there, at once when the call comes from there. Held weakly: a log
    // call may end after the telemetry is gone.
    if (weakSelf.expired()) return;
    engine::MainThread::Invoke(
        [weakSelf = std::move(weakSelf), task = call.logTask, method = std::string(call.methodName)] {
            const auto self = weakSelf.lock();
            if (!self) return;
            const CodeFlowId flow = self->BeginCodeFlow(method, self->logServiceUserData);
            const RecordedEventId event = self->BeginRecordedEvent(method, self->logServiceUserData);
            task.OnDone([weakSelf, flow, event](const base::Task<TResult>& ended) {
                engine::MainThread::Invoke([weakSelf, ended, flow, event] {
                    const auto self = weakSelf.lock();
                    if (!self || self->IsDisposed()) return;
                    if (!ended.IsDone()) TelemetryLog::Error("Task is not completed in FinishTelemetry callback");
                    EndTelemetry(*self, ended, ended.IsSucceeded() ? &ended.Result() : nullptr, flow, event);
                });
            });
        });
}

AnalyticsTelemetryWrapper::AnalyticsTelemetryWrapper(std::shared_ptr<AnalyticsTelemetryBase> analyticsTelemetry,
                                                     std::string userData) {
    if (!Preconditions::NotNull(analyticsTelemetry, "analyticsTelemetry")) return;
    _analyticsTelemetry = std::move(analyticsTelemetry);
    _userData = std::move(userData);
}

AnalyticsTelemetryWrapper::TelemetryData AnalyticsTelemetryWrapper::BeginTelemetry(std::string_view methodId) const {
    return {_analyticsTelemetry->BeginCodeFlow(methodId, _userData),
            _analyticsTelemetry->BeginRecordedEvent(methodId, _userData)};
}

void AnalyticsTelemetryWrapper::FinishTelemetry(const std::shared_ptr<AnalyticsTelemetryBase>& telemetry,
                                                const base::Task<>& task, const Result<>* result, TelemetryData data) {
    if (telemetry->IsActive()) EndTelemetry(*telemetry, task, result, data.codeFlowId, data.recordedEventId);
}

base::Task<Result<>> AnalyticsTelemetryWrapper::WrapWithTelemetry(std::string_view methodId,
                                                                  const base::Task<>& task) const {
    return WrapWithTelemetry(methodId, task.ContinueWith([](const base::Task<>& ended) {
        ended.Result();
        return Result<>::Success();
    }));
}

}  // namespace Qorva::Analytics
