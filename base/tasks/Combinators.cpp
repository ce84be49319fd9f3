#include "base/tasks/Combinators.h"

#include "base/time/Timer.h"

namespace base {

Task<> Delay(TimeSpan delay, const CancellationToken& token) {
    if (delay < TimeSpan::zero() && delay != kInfiniteDelay)
        throw ArgumentOutOfRangeException("A delay cannot be negative: " + FormatTimeSpan(delay));
    if (token.IsCancellationRequested()) return CanceledTask();
    if (delay == TimeSpan::zero()) return CompletedTask();

    // Only what can end the delay by itself owns the source: whoever waits may well be holding the token.
    const auto source = std::make_shared<TaskCompletionSource<>>();
    const bool endless = delay == kInfiniteDelay;
    Timer timer = endless ? Timer() : Timer::Once(delay, [source] { source->TrySetResult(); });
    Subscription registration = token.Register([weak = std::weak_ptr(source), owned = endless ? source : nullptr] {
        if (const auto pending = weak.lock()) pending->TrySetCanceled();
    });
    source->GetTask().OnDone([timer = std::move(timer), registration = std::move(registration)](const Task<>&) {});
    return source->GetTask();
}

Task<Task<>> WhenAny(const std::vector<Task<>>& tasks) {
    if (tasks.empty()) throw ArgumentException("There is no task to wait for.");
    const TaskCompletionSource<Task<>> first;
    for (const auto& task : tasks) task.OnDone([first](const Task<>& ended) { first.TrySetResult(ended); });
    return first.GetTask();
}

Task<> WhenAll(const std::vector<Task<>>& tasks) {
    if (tasks.empty()) return CompletedTask();

    struct Join {
        TaskCompletionSource<> all;
        std::mutex mutex;
        std::size_t pending = 0;
        std::vector<std::exception_ptr> errors;
        bool canceled = false;
    };
    const auto join = std::make_shared<Join>();
    join->pending = tasks.size();

    for (const auto& task : tasks) {
        task.OnDone([join](const Task<>& ended) {
            {
                const std::lock_guard lock(join->mutex);
                if (ended.IsFaulted()) join->errors.push_back(ended.Error());
                join->canceled |= ended.IsCanceled();
                if (--join->pending > 0) return;
            }
            if (!join->errors.empty())
                join->all.TrySetErrors(join->errors);
            else if (join->canceled)
                join->all.TrySetCanceled();
            else
                join->all.TrySetResult();
        });
    }
    return join->all.GetTask();
}

}  // namespace base
