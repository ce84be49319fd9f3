// AnalyticsTelemetry: collects recorded events into logarithmic histograms of milliseconds and code-flow outcomes into
// counts, per game phase, user data, name and the event's own user data, and reports them on a back-off schedule:
// to the log-service adapter as performance metrics when there is one, else to the track service as counts. It also
// measures the log service's own calls, and AnalyticsTelemetryWrapper turns any task into a code flow and a recorded
// event.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "base/tasks/Task.h"
#include "base/types/SharedObject.h"
#include "kit/foundation/results/Result.h"
#include "kit/metrics/analytics/AnalyticsHooks.h"
#include "kit/metrics/analytics/AnalyticsTelemetryBase.h"
#include "kit/metrics/analytics/SharedState.h"

namespace Qorva::Analytics {

/// Main thread only, like the analytics service that drives it. The log service's calls, which may begin and end on
/// other threads, are measured on the main thread, in the frame after when they come from elsewhere; the one lock is
/// where their handlers find whether this still lives.
class AnalyticsTelemetry final : public DefaultAnalyticsTelemetryBase, public base::SharedObject<AnalyticsTelemetry> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.Analytics.AnalyticsTelemetry";

    /// Keeps nothing, after a failed precondition for each, without one of the two or over a shared state that kept
    /// nothing; every call is then refused. Made with std::make_shared, so that a log call that ends later finds
    /// whether it still lives.
    AnalyticsTelemetry(std::shared_ptr<SharedState> sharedState, std::shared_ptr<AnalyticsHooks> hooks);
    ~AnalyticsTelemetry() override;

    using AnalyticsTelemetryBase::BeginRecordedEvent;
    using AnalyticsTelemetryBase::OnRecordedEvent;
    RecordedEventId BeginRecordedEvent(std::string_view eventName, std::string_view eventUserData) override;
    bool EndRecordedEvent(RecordedEventId eventId) override;
    bool OnRecordedEvent(std::string_view eventName, std::string_view eventUserData,
                         base::TimeSpan eventDuration) override;
    CodeFlowId BeginCodeFlow(std::string_view codeFlowName, std::string_view codeFlowUserData) override;
    bool EndCodeFlowWithSuccess(CodeFlowId codeFlowId, std::optional<std::string> codeFlowSuccessInfo) override;
    bool EndCodeFlowWithFailure(CodeFlowId codeFlowId, std::string_view codeFlowError) override;
    bool IsActive() const override;

    void BeginProcessing() override;
    void OnHeartBeat() override;
    void OnAppPaused() override;
    void OnAppResumed() override;

    /// The user data of the flows and events that measure log-service calls.
    std::string logServiceUserData;
    /// Monotonic; by default the kit clock's, from the first reading.
    std::function<base::TimeSpan()> elapsedTimeFunction;

private:
    struct InitialRecordedEvent {
        GamePhase phase{};
        std::string userData;
        std::string eventName;
        std::string eventUserData;
        base::TimeSpan beginTime{};
        base::TimeSpan backgroundedDuration{};
        /// Since when it is in the background, while it is.
        std::optional<base::TimeSpan> backgroundedSince;

        /// Its time in the foreground until `now`, never below zero.
        base::TimeSpan DurationAt(base::TimeSpan now) const;
    };
    struct InitialCodeFlow {
        GamePhase phase{};
        std::string userData;
        std::string codeFlowName;
        std::string codeFlowUserData;
        base::TimeSpan beginTime{};
    };
    /// Of recorded events and of code flows alike. Equal when every field is equal, byte for byte.
    struct Key {
        GamePhase phase{};
        std::string userData;
        std::string name;
        std::string nameUserData;
        bool operator==(const Key&) const = default;
    };
    /// The order of the reports: by phase, then by the three texts in field order, each compared as a reader sorts
    /// words (see CompareText in the source).
    struct KeyOrder {
        bool operator()(const Key& left, const Key& right) const;
    };
    struct RecordedEventSamples {
        std::vector<std::uint16_t> buckets;
        /// Milliseconds per bucket.
        std::vector<float> totalPerBucket;
        float maxTime = 0;
    };
    struct CodeFlowOutcome {
        CodeFlowState state{};
        std::string info;
        std::int64_t count = 0;
    };

    base::TimeSpan Elapsed() const;
    /// Not disposed (named by `disposedIn` when given), over a whole shared state, and started; each failure is
    /// logged.
    bool CheckActive(std::string_view operation, std::string_view disposedIn = {}) const;
    void LogFailure(std::string_view operation) const;
    bool EndCodeFlow(std::string_view operation, CodeFlowId codeFlowId, CodeFlowState state,
                     std::optional<std::string> info);
    void AddRecordedEvent(const Key& key, double milliseconds);
    void AddCodeFlow(const Key& key, CodeFlowState state, std::string_view info, bool canSend);
    /// Runs `report` when the schedule says it is due, and then backs the schedule off; a report that logs calls
    /// does not report again from within.
    void ReportWhenDue(base::DateTime& lastSent, float& limiter, base::TimeSpan every, float multiplier,
                       const std::function<void()>& report);
    void ReportRecordedEvents();
    void ReportCodeFlows();
    void ReportRecordedEvent(const Key& key, RecordedEventSamples& samples);
    void ReportCodeFlow(const Key& key, const std::vector<CodeFlowOutcome>& outcomes);
    /// Throws when the settings give no finite number of buckets.
    std::int32_t BucketCount();
    /// How the log service's handlers reach this: they may run on another thread while it dies, and an event does
    /// not wait for a call under way.
    class LogCallRelay {
    public:
        explicit LogCallRelay(AnalyticsTelemetry& telemetry) : _telemetry(&telemetry) {}
        /// Expired once detached.
        std::weak_ptr<AnalyticsTelemetry> Telemetry() const;
        void Detach();

    private:
        mutable std::mutex _mutex;
        AnalyticsTelemetry* _telemetry;
    };

    template <typename TResult>
    static void MeasureLogCall(std::weak_ptr<AnalyticsTelemetry> weakSelf,
                               const RemoteLog::LogEventArgs<TResult>& call);

    std::shared_ptr<SharedState> _sharedState;
    std::shared_ptr<AnalyticsHooks> _hooks;
    RecordedEventId _nextEventId{RecordedEventId::kFirstValidId};
    CodeFlowId _nextCodeFlowId{CodeFlowId::kFirstValidId};
    std::map<RecordedEventId, InitialRecordedEvent> _begunRecordedEvents;
    base::DateTime _lastTimeSentRecordedEventUtc;
    float _currentSentRecordedEventLimiter = 0;
    base::DateTime _lastTimeSentCodeFlowUtc;
    float _currentSentCodeFlowLimiter = 0;
    std::map<Key, RecordedEventSamples, KeyOrder> _recordedEventSamples;
    std::map<Key, std::vector<CodeFlowOutcome>, KeyOrder> _codeFlowCounts;
    std::map<CodeFlowId, InitialCodeFlow> _begunCodeFlows;
    std::int32_t _cachedRecordedEventBucketSize = 0;
    /// The default clock starts on its first reading.
    mutable std::optional<base::TimeSpan> _firstReading;
    base::TimeSpan _lastHeartBeatElapsedTime{};
    bool _paused = false;
    bool _reporting = false;
    std::shared_ptr<LogCallRelay> _logCallRelay;
    base::Subscription _beginLog;
    base::Subscription _beginLogBatch;

    void OnDispose() override;
};

/// Times tasks as code flows and recorded events of one telemetry, under the wrapper's user data.
class AnalyticsTelemetryWrapper {
public:
    /// Without a telemetry, a precondition fails, and every task passes through untouched.
    AnalyticsTelemetryWrapper(std::shared_ptr<AnalyticsTelemetryBase> analyticsTelemetry, std::string userData);

    /// The task's own outcome, once the flow and the event named `methodId` have ended with it.
    template <std::derived_from<Result<>> TResult>
    base::Task<TResult> WrapWithTelemetry(std::string_view methodId, const base::Task<TResult>& task) const;
    /// A completed task counts as a success.
    base::Task<Result<>> WrapWithTelemetry(std::string_view methodId, const base::Task<>& task) const;

private:
    struct TelemetryData {
        CodeFlowId codeFlowId;
        RecordedEventId recordedEventId;
    };

    bool IsActive() const { return _analyticsTelemetry && _analyticsTelemetry->IsActive(); }
    TelemetryData BeginTelemetry(std::string_view methodId) const;
    /// Ends both with the task's outcome, unless the telemetry is no longer active.
    static void FinishTelemetry(const std::shared_ptr<AnalyticsTelemetryBase>& telemetry, const base::Task<>& task,
                                const Result<>* result, TelemetryData data);

    std::shared_ptr<AnalyticsTelemetryBase> _analyticsTelemetry;
    std::string _userData;
};

template <std::derived_from<Result<>> TResult>
base::Task<TResult> AnalyticsTelemetryWrapper::WrapWithTelemetry(std::string_view methodId,
                                                                 const base::Task<TResult>& task) const {
    if (!IsActive()) return task;
    const TelemetryData data = BeginTelemetry(methodId);
    return task.ContinueWith([telemetry = _analyticsTelemetry, data](const base::Task<TResult>& ended) {
        FinishTelemetry(telemetry, ended, ended.IsSucceeded() ? &ended.Result() : nullptr, data);
        return ended.Result();
    });
}

}  // namespace Qorva::Analytics
