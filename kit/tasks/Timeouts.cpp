#include "kit/tasks/Timeouts.h"

namespace Qorva::QTaskExtensions {

base::Task<bool> detail::TimesOut(const base::Task<>& task, base::TimeSpan timeout,
                                  std::shared_ptr<ThreadDispatcherBase> threadDispatcher,
                                  const base::CancellationToken& force) {
    const base::CancellationTokenSource stopWaiting;
    const base::Task<> delay = TaskUtil::Delay(timeout, stopWaiting.Token(), std::move(threadDispatcher));
    const base::TaskCompletionSource<> forced;
    base::Subscription registration = force.Register([forced] { forced.TrySetResult(); });

    return base::WhenAny(task, forced.GetTask(), delay)
        .ContinueWith([task, stopWaiting, registration = std::move(registration)](const auto& first) {
            stopWaiting.Cancel();
            return first.Result() != task;
        });
}

base::Task<bool> detail::SucceedsWithin(base::Task<> task, base::TimeSpan timeout,
                                        std::optional<base::CancellationTokenSource> cancelIfNot) {
    if (timeout < base::TimeSpan::zero())
        throw base::ArgumentOutOfRangeException("wrong timeout: " + base::FormatTimeSpan(timeout));

    bool inTime = true;
    if (timeout > base::TimeSpan::zero()) {
        const auto timesOut = TimesOut(task, timeout, nullptr);
        inTime = !co_await timesOut;
    }
    task.Errors();  // A fault becomes "no value", and so has been dealt with.
    if (inTime && task.IsSucceeded()) co_return true;
    if (cancelIfNot) cancelIfNot->Cancel();
    co_return false;
}

void SafeWait(const base::Task<>& task, base::TimeSpan timeout) {
    task.Wait(timeout == base::kInfiniteDelay ? base::kLongestWait : timeout);
    task.Errors();
}

}  // namespace Qorva::QTaskExtensions
