/*
 * Calls are answered at once, while entries and metrics wait in two batchers that later hand whole
 * batches to the inner service. Entries take the longer path: Add puts each one in the batcher and
 * in the log storage, SendEntries opens a storage batch and sends, and FinishEntries closes that
 * batch and tells the batcher whether to repeat it. Metrics go through SendMetrics and touch no
 * storage. Batch modifiers collect in one map shared by callers and sender, guarded by a mutex and
 * mirrored in the preferences.
 */
#include "kit/services/log/BatchedLogService.h"

#include "kit/json/Json.h"

namespace Qorva::RemoteLog {
namespace {

using ServiceLog = Qorva::Log<BatchedLogService>;

// After the first two causes, a drop counts as a cancellation and its reason text picks the cause.
// The match is exact: "CallsSentMaxFloodControl" becomes the cause of that name with no
// cancelReason, while a reason such as "shutdown" gives Canceled and is passed on. Changing either
// text where the cancellation is made would turn its drops into plain Canceled.
LogEntryDroppedEventArgs DescribeDrop(const JobDroppedEventArgs<LogEntry>& drop) {
    using enum LogEntryDroppedCause;
    if (drop.cause == JobDroppedCause::QueueSizeExceeded) return {drop.job, QueueSizeExceeded};
    if (drop.cause == JobDroppedCause::MaxRetriesReached) return {drop.job, MaxRetriesReached};
    if (drop.cancelReason == "CallsSentMaxFloodControl") return {drop.job, CallsSentMaxFloodControl};
    if (drop.cancelReason == "BatchesSentMaxFloodControl") return {drop.job, BatchesSentMaxFloodControl};
    return {drop.job, Canceled, drop.cancelReason};
}

/// Logs what went wrong, and tells whether the batch is to be retried.
bool FinishMetrics(const std::vector<MetricPtr>& metrics, const base::Task<LogBatchResult>& sent) {
    // Result() is read only after a fault and a cancellation are ruled out, so the order of the
    // branches matters.
    if (sent.IsFaulted()) {
        ServiceLog::Error(sent.Error(),
                          "Exception occurred while sending logs to the Log service.  Dropping log messages.");
    } else if (sent.IsCanceled()) {
        ServiceLog::Error("Sending logs to the Log service was canceled.");
    } else if (!sent.Result().IsSuccessful()) {
        ServiceLog::Error("Error while sending logs to the Log service: {0}", sent.Result().GetErrorInfo());
        return true;
    } else {
        // A batch can succeed as a whole and still hold refused metrics. Reply i answers
        // metrics[i]: if the second of three is refused, index 1 is logged, and returning false
        // keeps the two accepted ones from being sent twice.
        for (std::size_t i = 0; i < metrics.size(); ++i)
            if (!sent.Result().EntrySucceeded(i))
                ServiceLog::Error("Log failed in batch; dropped.  {0}", metrics[i]->Metric());
    }
    return false;
}

}  // namespace

std::shared_ptr<BatchedLogService> BatchedLogService::Create(Parts parts) {
    // Both checks run before they are combined, so two missing parts are both reported.
    const bool hasService = Preconditions::NotNull(parts.service, "service");
    const bool hasHeartBeat = Preconditions::NotNull(parts.heartBeat, "heartBeat");
    const bool isComplete = hasService && hasHeartBeat;
    // Incomplete parts are replaced by empty ones, so disposing the newborn object leaves alone
    // whatever the caller did pass.
    const std::shared_ptr<BatchedLogService> service(new BatchedLogService(isComplete ? std::move(parts) : Parts()));
    // Start needs weak_from_this(), which is empty until a shared_ptr owns the object, hence a
    // separate step after construction.
    if (isComplete)
        service->Start();
    else
        service->Dispose();
    return service;
}

void BatchedLogService::Start() {
    const auto self = weak_from_this();
    // The service owns its batchers, so their callbacks hold it weakly; a strong pointer would
    // close a cycle.
    _logBatcher = Batcher<LogEntry>::Create(
        _parts.heartBeat, Weakly(self, std::bind_front(&BatchedLogService::SendEntries, this)), _parts.logSettings);
    _performanceBatcher = Batcher<MetricPtr>::Create(
        _parts.heartBeat, Weakly(self, std::bind_front(&BatchedLogService::SendMetrics, this)),
        _parts.performanceSettings);
    // Restored before ReadBack, so that modifiers left by the last run are in place when reloaded
    // entries go out.
    LoadModifiers();
    _subscriptions.push_back(_logBatcher->OnJobDropped().Subscribe(
        Weakly(self, [this](const auto& drop) { _onCallDropped.Raise(DescribeDrop(drop)); })));

    // Loaded entries pass through Log to Add, which uses _logBatcher without a null check, so the
    // batcher has to exist by now.
    for (const auto& storage : {_parts.logStorage, _parts.queueStorage})
        if (storage) ReadBack(*storage);

    if (const auto inner = std::dynamic_pointer_cast<LogServiceBase>(_parts.service)) {
        _subscriptions.push_back(
            inner->BeginLog().Subscribe(Weakly(self, [this](const auto& call) { RaiseBeginLog(call); })));
        _subscriptions.push_back(
            inner->BeginLogBatch().Subscribe(Weakly(self, [this](const auto& call) { RaiseBeginLogBatch(call); })));
    }
}

void BatchedLogService::ReadBack(LogStorage& storage) {
    const auto self = weak_from_this();
    _subscriptions.push_back(
        storage.OnInsufficientJobStorage().Subscribe(Weakly(self, [this](const auto& job) { _onNoSpace.Raise(job); })));
    _subscriptions.push_back(storage.OnJobLoaded().Subscribe(
        Weakly(self, [this](const JobEventArgs<LogEntry>& loaded) { Log(loaded.job.Level(), loaded.job.Entry()); })));
    // Init comes after both subscriptions, since a job loaded with nobody listening would be
    // missed.
    storage.Init();
}

base::Task<Result<>> BatchedLogService::Log(const std::string& level, LogFields entry) {
    if (const auto refusal = Refusal(level, entry)) return *refusal;
    Add({level, std::move(entry)});
    // Success means accepted, not delivered; a later drop by the batcher is reported through
    // OnCallDropped.
    return base::CompletedTask(Result<>::Success());
}

base::Task<LogBatchResult> BatchedLogService::Log(std::vector<LogEntry> entries, const LogFields& batchModifiers) {
    if (const auto refusal = Refusal(entries)) return *refusal;
    // Merged before the entries are added, so that a batch set off by one of them already carries
    // the modifiers.
    MergeModifiers(batchModifiers);
    for (LogEntry& entry : entries) Add(std::move(entry));
    // The loop moved the elements out, but the vector itself keeps its size.
    return base::CompletedTask(LogBatchResult::AllSucceeded(entries.size()));
}

base::Task<Result<>> BatchedLogService::LogPerformance(MetricPtr metric) {
    if (const auto refusal = Refusal(metric)) return *refusal;
    _performanceBatcher->Add(std::move(metric));
    return base::CompletedTask(Result<>::Success());
}

base::Task<LogBatchResult> BatchedLogService::LogPerformance(std::vector<MetricPtr> metrics) {
    if (const auto refusal = Refusal(metrics)) return *refusal;
    // Counted first, because here the whole vector is moved away.
    const std::size_t count = metrics.size();
    _performanceBatcher->AddAll(std::move(metrics));
    return base::CompletedTask(LogBatchResult::AllSucceeded(count));
}

void BatchedLogService::PauseBatchers() {
    ForEachBatcher(&BatcherBase::Pause);
}

void BatchedLogService::ResumeBatchers() {
    ForEachBatcher(&BatcherBase::Resume);
}

void BatchedLogService::Flush() {
    ForEachBatcher(&BatcherBase::SendBatchImmediately);
}

void BatchedLogService::ForEachBatcher(void (BatcherBase::*operation)()) {
    // A service that was born disposed never ran Start and has no batchers.
    if (_logBatcher) std::invoke(operation, _logBatcher);
    if (_performanceBatcher) std::invoke(operation, _performanceBatcher);
}

void BatchedLogService::Add(LogEntry entry) {
    // The batcher is given the entry before the storage takes it by move; swapped, it would
    // receive an emptied one.
    _logBatcher->Add(entry);
    if (_parts.logStorage) _parts.logStorage->Store(std::move(entry));
}

void BatchedLogService::SendEntries(std::vector<LogEntry> entries, BatchCallback done) {
    const int batchId = _parts.logStorage ? _parts.logStorage->BeginBatch() : 0;
    // The service gets its own copy of the entries before the lambda below takes the originals,
    // which are needed to match replies to entries.
    const auto sending = _parts.service->Log(entries, TakeModifiers());
    sending.OnDone(Weakly(weak_from_this(), [this, entries = std::move(entries), batchId, done](const auto& sent) {
        if (!IsDisposed()) done(FinishEntries(entries, batchId, sent));
    }));
}

/// Tells whether the batch is to be retried. What was not delivered is stored again before the batch's file goes.
bool BatchedLogService::FinishEntries(const std::vector<LogEntry>& entries, int batchId,
                                      const base::Task<LogBatchResult>& sent) {
    const bool hasResult = !sent.Error() && !sent.IsCanceled();
    if (_parts.logStorage) {
        std::vector<LogEntry> undelivered;
        // Reply i answers entries[i]: when the second of three is refused, entries[1] alone is
        // stored again.
        for (std::size_t i = 0; hasResult && i < entries.size(); ++i)
            if (!sent.Result().EntrySucceeded(i)) undelivered.push_back(entries[i]);
        _parts.logStorage->StoreAll(std::move(undelivered));
        _parts.logStorage->EndBatch(batchId);
    }
    return hasResult && !sent.Result().IsSuccessful();
}

void BatchedLogService::SendMetrics(std::vector<MetricPtr> metrics, BatchCallback done) {
    // The callback owns copies of metrics and done and uses nothing of the service, so it needs no
    // weak guard.
    _parts.service->LogPerformance(metrics).OnDone(
        [metrics, done](const base::Task<LogBatchResult>& sent) { done(FinishMetrics(metrics, sent)); });
}

void BatchedLogService::OnDispose() {
    // Unsubscribed first, so that nothing the parts report while being disposed is passed on.
    _subscriptions.clear();
    const std::initializer_list<IDisposable*> owned = {_parts.service.get(), _logBatcher.get(), _parts.logStorage.get(),
                                                       _parts.queueStorage.get(), _performanceBatcher.get()};
    for (IDisposable* part : owned)
        if (part) part->Dispose();
}

void BatchedLogService::LoadModifiers() {
    if (!_parts.prefs) return;
    try {
        const base::Value stored = Json::Deserialize(_parts.prefs->GetString(kBatchModifiersPreferencesKey));
        if (const auto* members = stored.GetIf<base::Dictionary>())
            for (const auto& [name, value] : *members) _cachedBatchModifiers.Set(name, value.ToString());
    } catch (const base::Exception&) {  // A damaged text is as good as none, and is replaced by the next save.
    }
}

void BatchedLogService::MergeModifiers(const LogFields& modifiers) {
    const std::lock_guard lock(_modifiersMutex);
    for (const auto& [name, value] : modifiers) _cachedBatchModifiers.Set(name, value);
    SaveModifiers();
}

LogFields BatchedLogService::TakeModifiers() {
    const std::lock_guard lock(_modifiersMutex);
    // Taking empties the map and the saved text together, so the next batch or run does not pick
    // up the same modifiers again.
    LogFields taken = std::exchange(_cachedBatchModifiers, {});
    SaveModifiers();
    return taken;
}

void BatchedLogService::SaveModifiers() {
    // Callers hold _modifiersMutex, which keeps the saved text in step with the map.
    if (!_parts.prefs) return;
    _parts.prefs->SetString(kBatchModifiersPreferencesKey, Json::Serialize(ToJson(_cachedBatchModifiers)));
    _parts.prefs->Save();
}

}  // namespace Qorva::RemoteLog
