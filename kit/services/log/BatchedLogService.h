// BatchedLogService: takes every call at once, backs its entries up, and sends them in batches on the heartbeat.
#pragma once

#include <mutex>

#include "base/types/SharedObject.h"
#include "kit/foundation/jobs/Batcher.h"
#include "kit/foundation/preferences/PreferencesBase.h"
#include "kit/services/log/LogServiceBase.h"

namespace Qorva::RemoteLog {

enum class LogEntryDroppedCause {
    QueueSizeExceeded,
    MaxRetriesReached,
    Canceled,
    CallsSentMaxFloodControl,
    CallsQueuedMaxFloodControl,
    BatchesSentMaxFloodControl,
    ServiceDisposed,
};

struct LogEntryDroppedEventArgs {
    LogEntry droppedCall;
    LogEntryDroppedCause cause;
    std::optional<std::string> cancelReason;
};

/// A failed batch is retried. An entry that the backend refused, or whose retries are used up, is tried again in the
/// next run. Metrics are not backed up. Disposing sends nothing more, and disposes the inner service and the storages.
class BatchedLogService final : public LogServiceBase, public base::SharedObject<BatchedLogService> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Log.BatchedLogService";
    static constexpr std::string_view kBatchModifiersPreferencesKey = "BatchedLogService_batchModifiers";

    /// All but the first two may be null.
    struct Parts {
        std::shared_ptr<ILogService> service;
        std::shared_ptr<IHeartBeat> heartBeat;
        std::shared_ptr<BatcherSettings> logSettings;
        std::shared_ptr<BatcherSettings> performanceSettings;
        std::shared_ptr<LogStorage> logStorage;
        /// The inner service's, which is read back here.
        std::shared_ptr<LogStorage> queueStorage;
        /// Where the batch modifiers outlast a run.
        std::shared_ptr<PreferencesBase> prefs;
    };

    /// Starts reading the storages back. Without a service or a heartbeat it is born disposed.
    static std::shared_ptr<BatchedLogService> Create(Parts parts);

    base::Task<Result<>> Log(const std::string& level, LogFields entry) override;
    /// The modifiers are merged with the others since the last batch, and go out with the next one.
    base::Task<LogBatchResult> Log(std::vector<LogEntry> entries, const LogFields& batchModifiers) override;
    base::Task<Result<>> LogPerformance(MetricPtr metric) override;
    base::Task<LogBatchResult> LogPerformance(std::vector<MetricPtr> metrics) override;

    void PauseBatchers();
    void ResumeBatchers();
    /// Sends now, also while paused.
    void Flush();

    const base::Event<const LogEntryDroppedEventArgs&>& OnCallDropped() const { return _onCallDropped; }
    const base::Event<const std::optional<LogEntry>&>& OnInsufficientFileStorage() const { return _onNoSpace; }

private:
    explicit BatchedLogService(Parts parts) : _parts(std::move(parts)) {}

    void Start();
    void ReadBack(LogStorage& storage);
    void ForEachBatcher(void (BatcherBase::*operation)());
    void Add(LogEntry entry);
    void SendEntries(std::vector<LogEntry> entries, BatchCallback done);
    bool FinishEntries(const std::vector<LogEntry>& entries, int batchId, const base::Task<LogBatchResult>& sent);
    void SendMetrics(std::vector<MetricPtr> metrics, BatchCallback done);
    void OnDispose() override;

    void LoadModifiers();
    void MergeModifiers(const LogFields& modifiers);
    LogFields TakeModifiers();
    void SaveModifiers();

    const Parts _parts;
    std::shared_ptr<Batcher<LogEntry>> _logBatcher;
    std::shared_ptr<Batcher<MetricPtr>> _performanceBatcher;
    std::vector<base::Subscription> _subscriptions;
    base::Event<const LogEntryDroppedEventArgs&> _onCallDropped;
    base::Event<const std::optional<LogEntry>&> _onNoSpace;

    std::recursive_mutex _modifiersMutex;  // Saving may log, and so come back here.
    LogFields _cachedBatchModifiers;
};

}  // namespace Qorva::RemoteLog
