// AnalyticsTelemetryBase: timed operations ("recorded events") and operations that end with an outcome ("code
// flows"), as other parts of the kit measure with them.
//
//     const RecordedEventId load = telemetry->BeginRecordedEvent("level_load");
//     ...
//     telemetry->EndRecordedEvent(load);
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/time/TimeSpan.h"
#include "kit/foundation/util/Disposable.h"
#include "kit/metrics/analytics/AnalyticsTypes.h"

namespace Qorva::Analytics {

/// Not safe for two threads at once. Nothing throws: a refusal is logged, and gives false or the invalid id.
class AnalyticsTelemetryBase : public Disposable {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.Analytics.AnalyticsTelemetryBase";

    /// An empty user data is none.
    virtual RecordedEventId BeginRecordedEvent(std::string_view eventName, std::string_view eventUserData) = 0;
    RecordedEventId BeginRecordedEvent(std::string_view eventName) { return BeginRecordedEvent(eventName, {}); }
    virtual bool EndRecordedEvent(RecordedEventId eventId) = 0;
    /// For an event measured elsewhere.
    virtual bool OnRecordedEvent(std::string_view eventName, std::string_view eventUserData,
                                 base::TimeSpan eventDuration) = 0;
    bool OnRecordedEvent(std::string_view eventName, base::TimeSpan eventDuration) {
        return OnRecordedEvent(eventName, {}, eventDuration);
    }

    virtual CodeFlowId BeginCodeFlow(std::string_view codeFlowName, std::string_view codeFlowUserData) = 0;
    virtual bool EndCodeFlowWithSuccess(CodeFlowId codeFlowId, std::optional<std::string> codeFlowSuccessInfo) = 0;
    /// `codeFlowError` must not be empty.
    virtual bool EndCodeFlowWithFailure(CodeFlowId codeFlowId, std::string_view codeFlowError) = 0;

    /// Not disposed, and the app has started.
    virtual bool IsActive() const = 0;
};

/// What the analytics service drives, from the main thread.
class DefaultAnalyticsTelemetryBase : public AnalyticsTelemetryBase {
public:
    /// At app start: the reports' back-off begins anew.
    virtual void BeginProcessing() = 0;
    virtual void OnHeartBeat() = 0;
    /// Background time does not count in recorded events.
    virtual void OnAppPaused() = 0;
    virtual void OnAppResumed() = 0;
};

}  // namespace Qorva::Analytics
