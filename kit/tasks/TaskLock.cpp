#include "kit/tasks/TaskLock.h"

namespace Qorva {

void TaskLock::Enqueue(Entry entry) {
    _queue->queuedTasks.push_back(std::move(entry));
    if (_queue->queuedTasks.size() == 1) Pump(_queue);
}

void TaskLock::Pump(const std::shared_ptr<Queue>& queue) {
    if (queue->queuedTasks.empty()) return;
    // The head stays queued while it runs, so that what its creator locks meanwhile waits behind it.
    const base::Task<> running = queue->queuedTasks.front()();
    running.OnDone([weak = std::weak_ptr(queue)](const base::Task<>&) {
        const auto alive = weak.lock();
        if (!alive) return;
        alive->queuedTasks.pop_front();
        Pump(alive);
    });
}

}  // namespace Qorva
