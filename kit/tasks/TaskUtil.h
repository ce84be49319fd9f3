// Waiting for several tasks or for time to pass, and running work one piece at a time.
#pragma once

#include <source_location>

#include "base/tasks/Combinators.h"
#include "kit/foundation/dispatch/ThreadDispatcherBase.h"
#include "kit/tasks/EngineTaskUtil.h"
#include "kit/tasks/QTaskExtensions.h"

namespace Qorva::TaskUtil {

inline constexpr std::size_t kMaxExclusiveTasks = 256;

using base::WhenAll;
using EngineTaskUtil::PumpEngineCoroutines;
using EngineTaskUtil::RunEngineCoroutine;
using EngineTaskUtil::ToEngineCoroutine;
using EngineTaskUtil::ToEngineCoroutineInternal;

/// Succeeds with the task that ends first, in whatever way; among those that have ended already, the first listed.
/// Throws base::ArgumentException for an empty list.
template <typename T>
base::Task<base::Task<T>> WhenAny(const std::vector<base::Task<T>>& tasks) {
    if (tasks.empty()) throw base::ArgumentException("The tasks argument contains no tasks.\nParameter name: tasks");
    return base::WhenAny({tasks.begin(), tasks.end()}).ContinueWith([](const auto& first) {
        return *first.Result().template As<T>();
    });
}

/// Like base::Delay(), but it ends on the dispatcher's thread; on the timer's, if the dispatcher has been disposed.
/// Null means the default dispatcher: the first that was given here, or else a new one of the main thread.
base::Task<> Delay(base::TimeSpan delay, const base::CancellationToken& token,
                   std::shared_ptr<ThreadDispatcherBase> threadDispatcher = {});
base::Task<> Delay(base::TimeSpan delay, std::shared_ptr<ThreadDispatcherBase> threadDispatcher = {});

namespace detail {
/// `start` must not throw. Returns why it was refused, or null.
std::exception_ptr EnqueueExclusive(const std::string& id, std::function<base::Task<>()> start);
}  // namespace detail

/// Calls `taskCreator` once the tasks of all earlier creators of that id have ended, and follows its task or its
/// exception. Without an id, the calls of one function share a queue. Faults while kMaxExclusiveTasks other ids are
/// busy.
template <typename TCreator>
auto RunExclusively(TCreator taskCreator, const std::optional<std::string>& id = {},
                    std::source_location caller = std::source_location::current()) {
    const base::TaskCompletionSource<QTaskExtensions::detail::ValueOf<TCreator>> outcome;
    const auto start = [outcome, taskCreator = std::move(taskCreator)]() mutable {
        const auto created =
            QTaskExtensions::Callback(base::CompletedTask(), [&](const auto&) { return taskCreator(); });
        return created.ContinueWith([outcome](const auto& ended) { QTaskExtensions::MarshalResults(outcome, ended); });
    };
    if (const auto refusal = detail::EnqueueExclusive(id.value_or(caller.function_name()), start))
        outcome.TrySetError(refusal);
    return outcome.GetTask();
}

/// Stops the engine routines, and forgets the ids of exclusive work and the default dispatcher.
void Cleanup();

}  // namespace Qorva::TaskUtil
