// Time limits on tasks. A limit never cancels the work that it guards, and a tie goes to the work.
#pragma once

#include "kit/foundation/values/Option.h"
#include "kit/tasks/TaskUtil.h"

namespace Qorva::QTaskExtensions {

namespace detail {

/// Succeeds with true when the time-out passes or `force` fires before `task` ends, and else with false.
base::Task<bool> TimesOut(const base::Task<>& task, base::TimeSpan timeout,
                          std::shared_ptr<ThreadDispatcherBase> threadDispatcher,
                          const base::CancellationToken& force = {});

/// Whether `task` succeeds in time. If not, `cancelIfNot` is cancelled.
base::Task<bool> SucceedsWithin(base::Task<> task, base::TimeSpan timeout,
                                std::optional<base::CancellationTokenSource> cancelIfNot);

}  // namespace detail

/// Calls `action(task, timedOut)` once: when the task ends, when the time-out passes, or when `forceTimeout` fires.
/// The returned task is then cancelled after a time-out, and else ends as the task did; the action's exception faults
/// it. A time-out of zero or less means none, and then only that exception keeps the returned task from succeeding.
template <typename T, typename TAction>
base::Task<> CallbackWithTimeout(const base::Task<T>& task, TAction action, base::TimeSpan timeout,
                                 std::shared_ptr<ThreadDispatcherBase> threadDispatcher = {},
                                 const base::CancellationToken& forceTimeout = {}) {
    if (timeout <= base::TimeSpan::zero())
        return Callback(task, [action = std::move(action)](const auto& ended) mutable { action(ended, false); });

    return Callback(detail::TimesOut(task, timeout, std::move(threadDispatcher), forceTimeout),
                    [task, action = std::move(action)](const base::Task<bool>& timedOut) mutable -> base::Task<> {
                        action(task, timedOut.Result());
                        if (timedOut.Result()) return base::CanceledTask();
                        return task;
                    });
}

/// The value, if the task succeeds in time; otherwise nothing, and the token source is cancelled. With a time-out of
/// zero it must have succeeded already. A negative one faults the returned task.
template <typename T>
base::Task<std::optional<T>> WithTimeoutStruct(const base::Task<T>& task, base::TimeSpan timeout,
                                               std::optional<base::CancellationTokenSource> taskCancellation = {}) {
    return CallbackOrForwardErrors(detail::SucceedsWithin(task, timeout, std::move(taskCancellation)),
                                   [task](const base::Task<bool>& inTime) {
                                       return inTime.Result() ? std::optional<T>(task.Result()) : std::optional<T>();
                                   });
}

/// The same with an Option.
template <typename T>
base::Task<Option<T>> WithTimeout(const base::Task<T>& task, base::TimeSpan timeout,
                                  std::optional<base::CancellationTokenSource> taskCancellation = {}) {
    return CallbackOrForwardErrors(
        WithTimeoutStruct(task, timeout, std::move(taskCancellation)),
        [](const auto& ended) { return ended.Result() ? Option<T>::Some(*ended.Result()) : Option<T>::None(); });
}

/// Succeeds with the task itself, however that ends; is cancelled when the duration passes first.
template <typename T>
base::Task<base::Task<T>> Timeout(const base::Task<T>& task, base::TimeSpan duration,
                                  std::shared_ptr<ThreadDispatcherBase> threadDispatcher = {}) {
    return Callback(detail::TimesOut(task, duration, std::move(threadDispatcher)), [task](const auto& timedOut) {
        return timedOut.Result() ? base::CanceledTask<base::Task<T>>() : base::CompletedTask(task);
    });
}

/// Blocks until the task ends or the time-out passes, and swallows whatever went wrong.
void SafeWait(const base::Task<>& task, base::TimeSpan timeout);

}  // namespace Qorva::QTaskExtensions
