// How the kit chains asynchronous work. The operations differ in what they do when the antecedent did not succeed:
//
//     Callback                     runs the callback all the same
//     CallbackOrForwardErrors      passes the first error, or the cancellation, on
//     CallbackOrLogErrors          does so too, and logs it
//     CallbackOrLogIfUnsuccessful  also stops at a failed Result
//
// A callback takes the ended antecedent, and runs on the thread that ended it. It may return nothing, a value, or a
// task, which the returned task then follows. Its exception faults the returned task.
#pragma once

#include "base/tasks/Task.h"
#include "kit/foundation/results/Result.h"
#include "kit/logger/LoggerBase.h"

namespace Qorva {

/// The log name of the task helpers' own category: `Log<QTaskExtensionsLog>::Instance()` is the logger to hand them for
/// want of one of the caller's. The helpers themselves log only through the logger they are given.
class QTaskExtensionsLog {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Tasks.QTaskExtensionsLog";
};

}  // namespace Qorva

namespace Qorva::QTaskExtensions {

/// Copies the outcome of `ended` into `target`, unless that has one already. A value of another type gives the default
/// value. Throws base::InvalidOperationException for a pending task.
template <typename T>
void MarshalResults(const base::TaskCompletionSource<T>& target, const base::Task<>& ended);

namespace detail {

template <typename T>
struct Unwrapped {
    using Type = T;
};
template <typename T>
struct Unwrapped<base::Task<T>> {
    using Type = T;
};

/// The value of the task that follows a callback.
template <typename TCallback, typename... Args>
using ValueOf = typename Unwrapped<std::decay_t<std::invoke_result_t<TCallback&, const Args&...>>>::Type;

/// Lets `target` follow what the call returns. Its exception is returned instead, and leaves `target` pending.
template <typename TValue, typename TCallback, typename... Args>
std::exception_ptr TryFollow(const base::TaskCompletionSource<TValue>& target, TCallback& callback,
                             const Args&... args) {
    using Returned = std::decay_t<decltype(callback(args...))>;
    try {
        if constexpr (std::is_void_v<Returned>) {
            callback(args...);
            target.TrySetResult();
        } else if constexpr (std::is_same_v<Returned, base::Task<TValue>>) {
            callback(args...).OnDone([target](const base::Task<>& inner) { MarshalResults(target, inner); });
        } else {
            target.TrySetResult(callback(args...));
        }
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

template <typename TValue, typename TCallback, typename... Args>
void Follow(const base::TaskCompletionSource<TValue>& target, TCallback& callback, const Args&... args) {
    if (const auto error = TryFollow(target, callback, args...)) target.TrySetError(error);
}

/// Calls `step(next, ended)` when `task` has ended, and returns the task of `next`.
template <typename TValue, typename T, typename TStep>
base::Task<TValue> Continue(const base::Task<T>& task, TStep step) {
    const base::TaskCompletionSource<TValue> next;
    task.OnDone([next, step = std::move(step)](const base::Task<T>& ended) mutable { step(next, ended); });
    return next.GetTask();
}

/// Feeds `target` from `task`. Work without a value that succeeds gives true to a target of bool.
template <typename T, typename TValue>
base::Task<T> Into(const base::TaskCompletionSource<T>& target, const base::Task<TValue>& task) {
    task.OnDone([target](const base::Task<>& ended) {
        if constexpr (std::is_void_v<TValue> && std::is_same_v<T, bool>)
            if (ended.IsSucceeded()) target.TrySetResult(true);
        MarshalResults(target, ended);
    });
    return target.GetTask();
}

/// The log lines about one named task.
struct FailureLog {
    /// False, after a log line, for a task that faulted or was cancelled.
    bool CheckSucceeded(const base::Task<>& ended) const;
    /// False, after a log line, for a failure.
    bool CheckSuccessful(const Result<>& result) const;
    void ReportCallback(const std::exception_ptr& error) const;

    const LoggerBase& logger;
    std::string name;
};

/// Keeps a fault of the source's task from being reported as unobserved.
template <typename T>
void ObserveException(const base::TaskCompletionSource<T>& source) {
    source.GetTask().Errors();
}

}  // namespace detail

template <typename T>
void MarshalResults(const base::TaskCompletionSource<T>& target, const base::Task<>& ended) {
    if (!ended.IsDone()) throw base::InvalidOperationException("The source task was not completed");
    if (ended.IsFaulted())
        target.TrySetError(ended.Error());
    else if (ended.IsCanceled())
        target.TrySetCanceled();
    else if constexpr (std::is_void_v<T>)
        target.TrySetResult();
    else if (const auto typed = ended.As<T>())
        target.TrySetResult(typed->Result());
    else
        target.TrySetFromCall(Qorva::detail::StandIn<T>);
}

/// The antecedent's own fault is neither passed on nor observed.
template <typename T, typename TCallback>
auto Callback(const base::Task<T>& task, TCallback callback) {
    return detail::Continue<detail::ValueOf<TCallback, base::Task<T>>>(
        task, [callback = std::move(callback)](const auto& next, const base::Task<T>& ended) mutable {
            detail::Follow(next, callback, ended);
        });
}

template <typename T, typename TCallback>
auto CallbackOrForwardErrors(const base::Task<T>& task, TCallback callback) {
    return detail::Continue<detail::ValueOf<TCallback, base::Task<T>>>(
        task, [callback = std::move(callback)](const auto& next, const base::Task<T>& ended) mutable {
            ended.IsSucceeded() ? detail::Follow(next, callback, ended) : MarshalResults(next, ended);
        });
}

/// Logs a fault, a cancellation and the callback's exception under the name `loggedIfErrors`; what was logged counts as
/// observed. `logger` must outlive the task, as that of Log<T> does.
template <typename T, typename TCallback>
auto CallbackOrLogErrors(const base::Task<T>& task, const LoggerBase& logger, std::string loggedIfErrors,
                         TCallback callback) {
    return detail::Continue<detail::ValueOf<TCallback, base::Task<T>>>(
        task, [log = detail::FailureLog{logger, std::move(loggedIfErrors)}, callback = std::move(callback)](
                  const auto& next, const base::Task<T>& ended) mutable {
            if (!log.CheckSucceeded(ended)) {
                MarshalResults(next, ended);
            } else if (const auto error = detail::TryFollow(next, callback, ended)) {
                log.ReportCallback(error);
                next.TrySetError(error);
            } else {
                return;
            }
            detail::ObserveException(next);
        });
}

/// Succeeds with whether the callback ran; a failed result is logged instead. The callback's exception is not logged,
/// and counts as observed all the same.
template <std::derived_from<Result<>> TResult, typename TCallback>
base::Task<bool> CallbackOrLogIfUnsuccessful(const base::Task<TResult>& task, const LoggerBase& logger,
                                             std::string loggedIfErrors, TCallback callback) {
    return detail::Continue<bool>(
        task, [log = detail::FailureLog{logger, std::move(loggedIfErrors)}, callback = std::move(callback)](
                  const auto& next, const base::Task<TResult>& ended) mutable {
            if (!log.CheckSucceeded(ended))
                MarshalResults(next, ended);
            else if (!log.CheckSuccessful(ended.Result()))
                next.TrySetResult(false);
            else
                detail::Into(next, base::Task<>(Callback(ended, std::move(callback))));
            detail::ObserveException(next);
        });
}

// The same with a completion source of the caller's, whose task is returned. If the caller ends it first, for a
// time-out say, that outcome stands.

template <typename T, typename TTarget, typename TCallback>
base::Task<TTarget> CallbackOrForwardErrors(const base::Task<T>& task,
                                            const base::TaskCompletionSource<TTarget>& target, TCallback callback) {
    return detail::Into(target, CallbackOrForwardErrors(task, std::move(callback)));
}

template <typename T, typename TTarget, typename TCallback>
base::Task<TTarget> CallbackOrLogErrors(const base::Task<T>& task, const LoggerBase& logger, std::string loggedIfErrors,
                                        const base::TaskCompletionSource<TTarget>& target, TCallback callback) {
    return detail::Into(target, CallbackOrLogErrors(task, logger, std::move(loggedIfErrors), std::move(callback)));
}

template <typename TResult, typename TCallback>
base::Task<bool> CallbackOrLogIfUnsuccessful(const base::Task<TResult>& task, const LoggerBase& logger,
                                             std::string loggedIfErrors, const base::TaskCompletionSource<bool>& target,
                                             TCallback callback) {
    return detail::Into(target,
                        CallbackOrLogIfUnsuccessful(task, logger, std::move(loggedIfErrors), std::move(callback)));
}

/// Another name of CallbackOrForwardErrors().
template <typename... Args>
auto CallbackAndForwardErrors(Args&&... arguments) {
    return CallbackOrForwardErrors(std::forward<Args>(arguments)...);
}

/// Logs a fault or a cancellation, and passes the outcome on. A Result in it is marked as checked.
template <typename T>
base::Task<T> LogIfAnyErrors(const base::Task<T>& task, const LoggerBase& logger, std::string loggedIfErrors) {
    return CallbackOrLogErrors(task, logger, std::move(loggedIfErrors), [](const base::Task<T>& ended) {
        if constexpr (std::is_base_of_v<Result<>, T>) ended.Result().PreventUncheckedError();
        return ended;
    });
}

template <typename T>
base::Task<T> SynchronousUnwrap(const base::Task<base::Task<T>>& outer) {
    return CallbackOrForwardErrors(outer, [](const auto& ended) { return ended.Result(); });
}

/// A plain continuation: a task that `function` returns is not followed.
template <typename T, typename TFunction>
auto ContinueWithGeneric(const base::Task<T>& task, TFunction function) {
    return task.ContinueWith(std::move(function));
}

}  // namespace Qorva::QTaskExtensions
