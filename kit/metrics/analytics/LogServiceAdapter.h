// Adapters::LogServiceBase: where the analytics service and its telemetry send performance figures, load times and
// crashes when they go to the remote log service instead of the track service. The caller fills a builder and hands
// it over; QdkLogServiceAdapter turns it into a named metric of the log service at once.
//
//     LogPerformanceBuilder builder;
//     sharedState.FillBuilder(builder);
//     builder.numberOfSamples = 60;
//     adapter.StartBatch();
//     for (auto [category, value] : figures) {
//         builder.category = category;
//         builder.frameTime = value;
//         adapter.LogPerformance(builder);
//     }
//     adapter.EndBatch();
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/events/Event.h"
#include "kit/platform/DeviceTypes.h"
#include "kit/services/log/LogServiceBase.h"
#include "kit/services/track/TrackTypes.h"

namespace Qorva::Analytics::Adapters {

/// The common fields of every metric. The analytics shared state fills all but the category.
struct LogBuilderBase {
    /// What the figure is: "fps_p90", "cold_boot", "crash".
    std::string category;
    std::string gamePhase;
    std::string appVersion;
    double memoryUsageMB = 0;
    std::optional<std::string> sessionId;
    std::optional<std::string> deviceModel;
    std::optional<Qorva::ClientId> clientId;
    std::optional<double> deviceMemoryMB;
    std::optional<std::string> carrierName;
};

struct LogPerformanceBuilder : LogBuilderBase {
    /// A time or a count.
    double frameTime = 0;
    std::int32_t numberOfSamples = 0;
};

struct LogLoadTimeBuilder : LogBuilderBase {
    /// Seconds.
    double loadTime = 0;
};

struct LogCrashBuilder : LogBuilderBase {
    std::string crashInfo;
    /// Seconds.
    double sessionDuration = 0;
};

/// The track service's five-level classification, for callers that want to name each level.
class Taxonomy : public Track::Taxonomy {
public:
    enum class ParamEnforcer { UseNamedParameters = 0 };

    Taxonomy(ParamEnforcer, std::optional<std::string> kingdom, std::optional<std::string> phylum,
             std::optional<std::string> clazz, std::optional<std::string> family, std::optional<std::string> genus)
        : Track::Taxonomy(std::move(kingdom), std::move(phylum), std::move(clazz), std::move(family),
                          std::move(genus)) {}
};

/// Also passes on the log service's announcements of its own calls, for the telemetry to measure them; a handler's
/// exception goes back to the log service.
class LogServiceBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.Analytics.Adapters.LogServiceBase";

    virtual ~LogServiceBase() = default;

    /// Stops passing the log service's events on, for good.
    virtual void ClearTelemetryEvents() {}
    // A builder that fails a check still gives a metric, without the fields that failed; each failure is logged.
    virtual void LogPerformance(const LogPerformanceBuilder& builder) = 0;
    virtual void LogLoadTime(const LogLoadTimeBuilder& builder) = 0;
    virtual void LogCrash(const LogCrashBuilder& builder) = 0;
    /// Metrics logged until EndBatch() go to the log service in one call.
    virtual void StartBatch() = 0;
    virtual void EndBatch() = 0;

    const base::Event<const RemoteLog::LogEventArgs<Result<>>&>& BeginLog() const { return _announcements->beginLog; }
    const base::Event<const RemoteLog::LogEventArgs<RemoteLog::LogBatchResult>&>& BeginLogBatch() const {
        return _announcements->beginLogBatch;
    }
    /// Runs the handlers of BeginLog, or of BeginLogBatch, with `call`. Nothing is caught: a handler's exception goes
    /// to the caller, and the handlers after it are skipped.
    void RaiseBeginLog(const RemoteLog::LogEventArgs<Result<>>& call) const { _announcements->beginLog.Raise(call); }
    void RaiseBeginLogBatch(const RemoteLog::LogEventArgs<RemoteLog::LogBatchResult>& call) const {
        _announcements->beginLogBatch.Raise(call);
    }

protected:
    /// The two events, held apart so that a handler of the log service's own events, which may still be running on
    /// another thread when this is gone (unsubscribing does not wait for it), can hold them and raise them safely.
    struct Announcements {
        base::Event<const RemoteLog::LogEventArgs<Result<>>&> beginLog;
        base::Event<const RemoteLog::LogEventArgs<RemoteLog::LogBatchResult>&> beginLogBatch;
    };

    std::shared_ptr<const Announcements> SharedAnnouncements() const { return _announcements; }

private:
    std::shared_ptr<Announcements> _announcements = std::make_shared<Announcements>();
};

/// Over the kit's log service. A metric logged by anyone between one caller's StartBatch() and EndBatch() joins that
/// batch. Usable from any thread.
class QdkLogServiceAdapter final : public LogServiceBase {
public:
    static constexpr std::string_view kTypeName =
        "Qorva.Metrics.Analytics.Adapters.Implementations.QdkLogServiceAdapter";

    /// A batch keeps at most `batchLimit` metrics, dropping the oldest; a limit below 1 counts as 1.
    QdkLogServiceAdapter(std::shared_ptr<RemoteLog::ILogService> logService, std::int32_t batchLimit);

    void ClearTelemetryEvents() override;
    void LogPerformance(const LogPerformanceBuilder& builder) override;
    void LogLoadTime(const LogLoadTimeBuilder& builder) override;
    void LogCrash(const LogCrashBuilder& builder) override;
    void StartBatch() override;
    void EndBatch() override;

    std::int32_t BatchLimit() const { return _batchLimit; }

private:
    void Add(RemoteLog::MetricPtr metric);

    std::shared_ptr<RemoteLog::ILogService> _logService;
    std::int32_t _batchLimit;
    base::Subscription _beginLogForwarding;
    base::Subscription _beginLogBatchForwarding;
    std::mutex _mutex;
    bool _batchMode = false;
    std::vector<RemoteLog::MetricPtr> _performanceMetrics;
};

}  // namespace Qorva::Analytics::Adapters
