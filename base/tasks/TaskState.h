// The state that a task, its completion source and its continuations share. Use it through Task.h.
#pragma once

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "base/types/SharedObject.h"

namespace base {

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

namespace detail {

class TaskState;

struct Continuation {
    virtual ~Continuation() = default;
    virtual void Run(const std::shared_ptr<TaskState>& ended) = 0;
};

class TaskState : public SharedObject<TaskState> {
public:
    virtual ~TaskState();

    TaskStatus Status() const { return _status.load(std::memory_order_acquire); }
    /// Marks a fault as observed.
    const std::vector<std::exception_ptr>& ObserveErrors();
    void ThrowUnlessSucceeded();

    /// Grants the right to end the task, to one caller only. That caller stores the value, if any, and calls End().
    bool Claim() { return !_claimed.exchange(true); }
    void End(TaskStatus status, std::vector<std::exception_ptr> errors = {});
    /// Nobody is left who could end the task: its continuations are released without running.
    void Abandon();

    void Add(std::unique_ptr<Continuation> continuation);

private:
    std::mutex _mutex;
    std::atomic<TaskStatus> _status = TaskStatus::Pending;
    std::atomic<bool> _claimed = false;
    std::atomic<bool> _observed = false;
    bool _abandoned = false;
    std::vector<std::exception_ptr> _errors;
    std::vector<std::unique_ptr<Continuation>> _continuations;
};

template <typename T>
struct TaskStateOf : TaskState {
    std::optional<T> value;
};

template <>
struct TaskStateOf<void> : TaskState {};

/// Shared by the copies of one completion source. Abandons a task that is still pending when the last of them dies.
template <typename T>
struct TaskProducer {
    ~TaskProducer() { state->Abandon(); }
    std::shared_ptr<TaskStateOf<T>> state = std::make_shared<TaskStateOf<T>>();
};

}  // namespace detail
}  // namespace base
