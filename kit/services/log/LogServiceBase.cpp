/*
 * Holds the argument checks of the log calls, and the helper with which a caller drops a batch's
 * outcome. Each Refusal overload evaluates its preconditions and hands the results to one
 * template. That gives back either a task that has already ended in failure, or nothing when the
 * call may go on.
 */
#include "kit/services/log/LogServiceBase.h"

#include "kit/foundation/checks/MultiPreconditions.h"

namespace Qorva::RemoteLog {
namespace {

template <typename TResult>
std::optional<base::Task<TResult>> RefusalOf(std::initializer_list<PreconditionsResult> results) {
    // The list is complete before this runs, so a failed check does not stop the later ones from
    // being evaluated.
    MultiPreconditions checks;
    for (const auto& result : results) checks.CheckForFailure(result);
    if (checks.IsSuccessful()) return std::nullopt;
    // A refusal has no entry results, so a plain result loses nothing of it.
    return base::CompletedTask<TResult>(LogBatchResult(checks.ErrorMessage()));  // NOLINT(cppcoreguidelines-slicing)
}

}  // namespace

void IgnoreErrors(const base::Task<LogBatchResult>& task) {
    task.OnDone([](const base::Task<LogBatchResult>& ended) {
        // The order matters: Result() is read only once an error and a cancellation are ruled out.
        if (ended.Error() || ended.IsCanceled() || !ended.Result().IsSuccessful()) return;
        for (const auto& result : ended.Result().EntryResults()) result.PreventUncheckedError();
    });
}

std::optional<base::Task<Result<>>> LogServiceBase::Refusal(const std::string& level, const LogFields& entry) const {
    return RefusalOf<Result<>>({CheckNotDisposed(), Preconditions::True(!level.empty(), "!string.IsNullOrEmpty(level)"),
                                Preconditions::True(!entry.empty(), "entry.Count > 0")});
}

std::optional<base::Task<LogBatchResult>> LogServiceBase::Refusal(const std::vector<LogEntry>&) const {
    return RefusalOf<LogBatchResult>({CheckNotDisposed()});
}

std::optional<base::Task<Result<>>> LogServiceBase::Refusal(const MetricPtr& metric) const {
    return RefusalOf<Result<>>({CheckNotDisposed(), Preconditions::NotNull(metric, "metric")});
}

std::optional<base::Task<LogBatchResult>> LogServiceBase::Refusal(const std::vector<MetricPtr>& metrics) const {
    // An empty batch passes, while a single null metric refuses the whole batch.
    const bool allPresent = std::ranges::find(metrics, nullptr) == metrics.end();
    return RefusalOf<LogBatchResult>({CheckNotDisposed(), Preconditions::True(allPresent, "metrics")});
}

}  // namespace Qorva::RemoteLog
