// The remote log service as its callers see it: it ships log entries and performance metrics to the backend.
#pragma once

#include <vector>

#include "base/tasks/Task.h"
#include "kit/foundation/results/Result.h"
#include "kit/foundation/util/Disposable.h"
#include "kit/services/log/LogEntry.h"
#include "kit/services/log/metrics/IPerformanceMetric.h"

namespace Qorva::RemoteLog {

/// A batch that was taken succeeds, whatever became of its single entries.
class LogBatchResult : public Result<> {
public:
    explicit LogBatchResult(std::vector<Result<>> entryResults = {}) : _entryResults(std::move(entryResults)) {}
    /// A failure without an error value.
    explicit LogBatchResult(std::string message, ErrorInfoPtr<> innerError = {}, std::exception_ptr exception = {})
        : Result(Failure(nullptr, std::move(message), std::move(innerError), std::move(exception))) {}

    static LogBatchResult AllSucceeded(std::size_t count) { return LogBatchResult(std::vector<Result<>>(count)); }

    /// In the order of the batch. A faulty reply may hold too few.
    const std::vector<Result<>>& EntryResults() const { return _entryResults; }
    /// False also for an entry that has no result.
    bool EntrySucceeded(std::size_t index) const {
        return index < _entryResults.size() && _entryResults[index].IsSuccessful();
    }

private:
    std::vector<Result<>> _entryResults;
};

/// For a caller that does not wait for a batch: its outcome is dropped without a word.
void IgnoreErrors(const base::Task<LogBatchResult>& task);

/// Usable from any thread.
class ILogService : public virtual IDisposable {
public:
    virtual bool IsDisposed() const = 0;

    /// `entry` needs at least one field.
    virtual base::Task<Result<>> Log(const std::string& level, LogFields entry) = 0;
    /// `batchModifiers` are fields that hold for every entry.
    virtual base::Task<LogBatchResult> Log(std::vector<LogEntry> entries, const LogFields& batchModifiers) = 0;
    virtual base::Task<Result<>> LogPerformance(MetricPtr metric) = 0;
    virtual base::Task<LogBatchResult> LogPerformance(std::vector<MetricPtr> metrics) = 0;
};

template <typename TResult>
struct LogEventArgs {
    base::Task<TResult> logTask;
    std::string methodName;
};

class LogServiceBase : public ILogService, public Disposable {
public:
    bool IsDisposed() const final { return Disposable::IsDisposed(); }

    // Raised just before a request is posted.
    const base::Event<const LogEventArgs<Result<>>&>& BeginLog() const { return _beginLog; }
    const base::Event<const LogEventArgs<LogBatchResult>&>& BeginLogBatch() const { return _beginLogBatch; }

protected:
    void RaiseBeginLog(const LogEventArgs<Result<>>& call) const { _beginLog.Raise(call); }
    void RaiseBeginLogBatch(const LogEventArgs<LogBatchResult>& call) const { _beginLogBatch.Raise(call); }

    // The preconditions of the four calls. Each gives the call's failed task, or nothing when the call may go ahead.
    std::optional<base::Task<Result<>>> Refusal(const std::string& level, const LogFields& entry) const;
    std::optional<base::Task<LogBatchResult>> Refusal(const std::vector<LogEntry>& entries) const;
    std::optional<base::Task<Result<>>> Refusal(const MetricPtr& metric) const;
    std::optional<base::Task<LogBatchResult>> Refusal(const std::vector<MetricPtr>& metrics) const;

private:
    base::Event<const LogEventArgs<Result<>>&> _beginLog;
    base::Event<const LogEventArgs<LogBatchResult>&> _beginLogBatch;
};

}  // namespace Qorva::RemoteLog
