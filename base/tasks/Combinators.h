// Waiting for time to pass, and for several tasks.
#pragma once

#include <vector>

#include "base/tasks/Cancellation.h"
#include "base/tasks/Task.h"

namespace base {

/// The delay that only a cancellation ends.
inline constexpr TimeSpan kInfiniteDelay = std::chrono::milliseconds(-1);

/// Succeeds on the clock's timer thread after `delay`, or at once for zero; is cancelled when the token fires first.
/// Throws ArgumentOutOfRangeException for a negative delay other than kInfiniteDelay.
Task<> Delay(TimeSpan delay, const CancellationToken& token = {});

/// Succeeds with the task that ends first, in whatever way; among those that have ended already, the first listed.
/// Throws ArgumentException for an empty list.
Task<Task<>> WhenAny(const std::vector<Task<>>& tasks);

/// Ends when all have: faulted with the first error of each faulted task, in the order they ended; else cancelled if
/// one was; else succeeded.
Task<> WhenAll(const std::vector<Task<>>& tasks);

template <typename... TMore>
Task<Task<>> WhenAny(const Task<>& first, const Task<>& second, const TMore&... more) {
    return WhenAny(std::vector<Task<>>{first, second, more...});
}

/// Like the above, and succeeds with the values in the order of `tasks`.
template <typename T>
Task<std::vector<T>> WhenAll(const std::vector<Task<T>>& tasks) {
    const TaskCompletionSource<std::vector<T>> all;
    WhenAll(std::vector<Task<>>(tasks.begin(), tasks.end())).OnDone([all, tasks](const Task<>& joined) {
        if (joined.IsFaulted()) {
            all.TrySetErrors(joined.Errors());
        } else if (joined.IsCanceled()) {
            all.TrySetCanceled();
        } else {
            std::vector<T> values;
            for (const auto& task : tasks) values.push_back(task.Result());
            all.TrySetResult(std::move(values));
        }
    });
    return all.GetTask();
}

}  // namespace base
