// TaskLock: runs asynchronous work strictly one piece after another.
//
//     lock.Lock([this] { return SaveProfile(); });   // Starts at once, or when the work before it has ended.
//
// A creator runs when the task of the creator before it has ended, whatever its outcome. The returned task ends as the
// creator's task does. A creator that throws instead of returning a task faults its own caller's task, and the next
// creator still runs.
#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "kit/tasks/QTaskExtensions.h"

namespace Qorva {

/// For one thread, on which the created tasks also end. A creator still queued when the lock dies never runs, and its
/// caller's task stays pending.
class TaskLock {
public:
    /// `creator()` returns a base::Task<T> for any T.
    template <typename TCreator>
    auto Lock(TCreator creator) {
        using TTask = std::decay_t<std::invoke_result_t<TCreator&>>;
        using T = typename TTask::ValueType;
        const base::TaskCompletionSource<T> caller;
        Enqueue([caller, creator = std::move(creator)]() mutable -> base::Task<> {
            try {
                const base::Task<> created = creator();
                created.OnDone([caller](const base::Task<>& ended) { QTaskExtensions::MarshalResults(caller, ended); });
                return created;
            } catch (...) {
                caller.TrySetError(std::current_exception());
                return base::CompletedTask();
            }
        });
        return caller.GetTask();
    }

private:
    using Entry = std::function<base::Task<>()>;
    struct Queue {
        std::deque<Entry> queuedTasks;
    };

    void Enqueue(Entry entry);
    static void Pump(const std::shared_ptr<Queue>& queue);

    std::shared_ptr<Queue> _queue = std::make_shared<Queue>();
};

}  // namespace Qorva
