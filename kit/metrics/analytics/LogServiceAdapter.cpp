/*
 * Turns filled builders into named metrics and passes them to the log service, singly or as a
 * batch. Each Log method copies its builder into a LogMetric and hands that to Add(), which sends
 * it at once or, while a batch is open, keeps it in a bounded list. One mutex guards the batch
 * flag and the list, and it is released before the service is called. Separately, the constructor
 * forwards the service's begin events.
 */
#include "kit/metrics/analytics/LogServiceAdapter.h"

#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/logger/Log.h"
#include "kit/services/common/results/ServiceUtils.h"

namespace Qorva::Analytics::Adapters {
namespace {

/// A metric made from a builder at once, so that later changes to the builder do not reach it.
class LogMetric final : public RemoteLog::IPerformanceMetric {
public:
    LogMetric(std::string_view metricName, const LogBuilderBase& builder) {
        MultiPreconditions checks;
        checks.NotNullOrEmpty(builder.category, "string.IsNullOrEmpty(builder.Category)");
        checks.NotNullOrEmpty(builder.gamePhase, "string.IsNullOrEmpty(builder.GamePhase)");
        checks.NotNullOrEmpty(builder.appVersion, "string.IsNullOrEmpty(builder.AppVersion)");
        checks.True(builder.memoryUsageMB >= 0, "builder.MemoryUsageMB >= 0");
        // This return ends only the delegated constructor; the bodies of the ones below still run.
        // One failed common check leaves out the name and every common field, yet frameTime and
        // the like can still be added.
        if (!checks.IsSuccessful()) return;
        _metricName = metricName;
        _json.Set("category", builder.category);
        _json.Set("gamePhase", builder.gamePhase);
        _json.Set("appVersion", builder.appVersion);
        _json.Set("memUsageMB", builder.memoryUsageMB);
        // Without a session the key is still set, to an empty value; the optional fields below are
        // left out instead.
        _json.Set("sessionId", builder.sessionId ? base::Value(*builder.sessionId) : base::Value());
        if (builder.deviceModel) _json.Set("deviceModel", *builder.deviceModel);
        if (builder.clientId) _json.Set("clientId", base::ToUnderlying(*builder.clientId));
        if (builder.deviceMemoryMB) _json.Set("deviceMemoryMB", *builder.deviceMemoryMB);
        if (builder.carrierName) _json.Set("carrierName", *builder.carrierName);
    }

    explicit LogMetric(const LogPerformanceBuilder& builder) : LogMetric("analytics_performance", builder) {
        MultiPreconditions checks;
        checks.True(builder.frameTime >= 0, "builder.FrameTime >= 0");
        // Zero samples fail, while a frame time of 0 passes. Both fields go in or neither does:
        // 16.6 with 0 samples adds nothing.
        checks.True(builder.numberOfSamples > 0, "builder.NumberOfSamples > 0");
        if (!checks.IsSuccessful()) return;
        _json.Set("frameTime", builder.frameTime);
        _json.Set("numberOfSamples", builder.numberOfSamples);
    }

    explicit LogMetric(const LogLoadTimeBuilder& builder) : LogMetric("analytics_load_time", builder) {
        if (Preconditions::True(builder.loadTime >= 0, "builder.LoadTime >= 0"))
            _json.Set("loadTime", builder.loadTime);
    }

    explicit LogMetric(const LogCrashBuilder& builder) : LogMetric("analytics_crash", builder) {
        if (!Preconditions::NotNullOrEmpty(builder.crashInfo, "string.IsNullOrEmpty(builder.CrashInfo)")) return;
        _json.Set("crashInfo", builder.crashInfo);
        _json.Set("sessionDuration", builder.sessionDuration);
    }

    std::string Metric() const override { return _metricName; }
    base::Dictionary ToJson() const override { return _json; }

private:
    std::string _metricName;
    base::Dictionary _json;
};

}  // namespace

// The limit is at least 1 because with 0 Add() would erase from an empty list. A service that is
// not a RemoteLog::LogServiceBase still gets the metrics, but none of its events are forwarded.
QdkLogServiceAdapter::QdkLogServiceAdapter(std::shared_ptr<RemoteLog::ILogService> logService, std::int32_t batchLimit)
    : _logService(std::move(logService)), _batchLimit(std::max(batchLimit, 1)) {
    // The handlers hold the announcements, not this: a log call on another thread may still be raising them when the
    // adapter is gone.
    if (auto* service = dynamic_cast<RemoteLog::LogServiceBase*>(_logService.get())) {
        _beginLogForwarding = service->BeginLog().Subscribe(
            [announcements = SharedAnnouncements()](const RemoteLog::LogEventArgs<Result<>>& args) {
                announcements->beginLog.Raise(args);
            });
        _beginLogBatchForwarding = service->BeginLogBatch().Subscribe(
            [announcements = SharedAnnouncements()](const RemoteLog::LogEventArgs<RemoteLog::LogBatchResult>& args) {
                announcements->beginLogBatch.Raise(args);
            });
    }
}

void QdkLogServiceAdapter::ClearTelemetryEvents() {
    _beginLogForwarding.Reset();
    _beginLogBatchForwarding.Reset();
}

void QdkLogServiceAdapter::LogPerformance(const LogPerformanceBuilder& builder) {
    Add(std::make_shared<LogMetric>(builder));
}

void QdkLogServiceAdapter::LogLoadTime(const LogLoadTimeBuilder& builder) {
    Add(std::make_shared<LogMetric>(builder));
}

void QdkLogServiceAdapter::LogCrash(const LogCrashBuilder& builder) {
    Add(std::make_shared<LogMetric>(builder));
}

void QdkLogServiceAdapter::Add(RemoteLog::MetricPtr metric) {
    {
        const std::lock_guard lock(_mutex);
        if (_batchMode) {
            // With a limit of 2, logging A, B and C leaves B and C: A is erased before C goes in.
            if (std::ssize(_performanceMetrics) >= _batchLimit) {
                Log<QdkLogServiceAdapter>::Warn(
                    "mPerformanceMetricsList has reached its batching limit of {0}. Removing oldest metric.",
                    _batchLimit);
                _performanceMetrics.erase(_performanceMetrics.begin());
            }
            _performanceMetrics.push_back(std::move(metric));
            return;
        }
    }
    // The lock is released by now, so a handler that runs during this call can log through the
    // adapter again without deadlock.
    ServiceUtils::IgnoreErrors(_logService->LogPerformance(std::move(metric)));
}

void QdkLogServiceAdapter::StartBatch() {
    const std::lock_guard lock(_mutex);
    // Batches do not nest: a second start fails the check, and the first EndBatch() closes the
    // batch for everyone.
    if (Preconditions::False(_batchMode, "mBatchMode")) _batchMode = true;
}

void QdkLogServiceAdapter::EndBatch() {
    std::vector<RemoteLog::MetricPtr> metrics;
    {
        const std::lock_guard lock(_mutex);
        if (!Preconditions::True(_batchMode, "mBatchMode")) return;
        // Emptying the list and clearing the flag under one lock puts a concurrent metric either
        // in this batch or on the direct path, never in a list left behind.
        metrics.swap(_performanceMetrics);
        _batchMode = false;
    }
    if (!metrics.empty()) RemoteLog::IgnoreErrors(_logService->LogPerformance(std::move(metrics)));
}

}  // namespace Qorva::Analytics::Adapters
