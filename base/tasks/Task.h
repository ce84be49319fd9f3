// Task<T>: a handle on work that ends once, as succeeded, faulted or cancelled.
//
//     Task<int> CountLines(std::string path) {            // A coroutine starts at once, inside the call.
//         const std::string text = co_await Load(path);   // A fault is rethrown here.
//         co_return Count(text);
//     }
//
// Continuations run on the thread that ends the task, outside any lock, in the order they were added, and are then
// released. One that is added to an ended task runs inside the call. Only when continuations nest some dozens deep are
// the innermost put off until their caller returns, so that no chain can overflow the stack.
//
// When the last completion source of a pending task dies, the task stays pending for good, and whatever waits for it
// is released; a suspended coroutine is destroyed. So nothing leaks, provided that what waits for a task does not
// itself own that task's source.
#pragma once

#include <coroutine>
#include <type_traits>

#include "base/errors/Exception.h"
#include "base/events/Event.h"
#include "base/tasks/TaskState.h"
#include "base/time/TimeSpan.h"

namespace base {

template <typename T = void>
class Task;
template <typename T = void>
class TaskCompletionSource;

namespace detail {
template <typename T>
class TaskPromise;
template <typename T>
class TaskAwaiter;
}  // namespace detail

/// Raised with the first error of a faulted task that died before anybody read its fault, on the thread where it died.
Event<std::exception_ptr>& UnobservedTaskFault();

/// Hears of the unobserved faults while that event has no handler. To be set before other threads run.
void SetUnobservedFaultFallback(void (*report)(const std::exception_ptr&));

/// Runs work that has no caller to fail to: its exception goes to UnobservedTaskFault().
void RunUnobserved(const std::function<void()>& work);

/// A task without a value, or whose value is of no interest: every Task<T> converts to it, and As<T>() converts back.
template <>
class Task<void> {
public:
    using ValueType = void;
    using promise_type = detail::TaskPromise<void>;

    explicit Task(std::shared_ptr<detail::TaskState> state) : _state(std::move(state)) {}
    // Moving copies, so that a task always has a state.
    Task(const Task&) = default;
    Task& operator=(const Task&) = default;
    bool operator==(const Task&) const = default;

    TaskStatus Status() const { return _state->Status(); }
    /// Whether it has ended, in whatever way.
    bool IsDone() const { return Status() != TaskStatus::Pending; }
    bool IsSucceeded() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }

    /// The errors of a faulted task, else none. Reading them marks the fault as observed.
    const std::vector<std::exception_ptr>& Errors() const { return _state->ObserveErrors(); }
    /// The first of Errors(), or null.
    std::exception_ptr Error() const { return Errors().empty() ? nullptr : Errors().front(); }

    /// Returns if the task succeeded. Else throws its first error, OperationCanceledException, or, while it is pending,
    /// InvalidOperationException. Never blocks.
    void Result() const { _state->ThrowUnlessSucceeded(); }

    /// Blocks until the task ends or can no longer end, or `timeout` of real time has passed. Returns IsDone().
    bool Wait(TimeSpan timeout) const;

    /// This task with its value, if that is a `T`.
    template <typename T>
    std::optional<Task<T>> As() const {
        if constexpr (!std::is_void_v<T>)
            if (!dynamic_cast<detail::TaskStateOf<T>*>(_state.get())) return std::nullopt;
        return Task<T>(_state);
    }

    /// Calls `callback(task)` when the task has ended. An exception from it is reported as an unobserved fault.
    template <typename TCallback>
    void OnDone(TCallback callback) const {
        AddContinuation<Task>(std::move(callback));
    }

    /// Like OnDone(), and gives a task of what `callback` returns or throws.
    template <typename TCallback>
    auto ContinueWith(TCallback callback) const {
        return Chain<Task>(std::move(callback));
    }

protected:
    template <typename TTask, typename TCallback>
    void AddContinuation(TCallback callback) const {
        struct Typed final : detail::Continuation {
            explicit Typed(TCallback&& function) : callback(std::move(function)) {}
            void Run(const std::shared_ptr<detail::TaskState>& ended) override { callback(TTask(ended)); }
            TCallback callback;
        };
        _state->Add(std::make_unique<Typed>(std::move(callback)));
    }

    template <typename TTask, typename TCallback>
    auto Chain(TCallback callback) const {
        TaskCompletionSource<std::decay_t<std::invoke_result_t<TCallback&, const TTask&>>> next;
        AddContinuation<TTask>([next, callback = std::move(callback)](const TTask& ended) mutable {
            next.TrySetFromCall([&] { return callback(ended); });
        });
        return next.GetTask();
    }

    std::shared_ptr<detail::TaskState> _state;
};

template <typename T>
class Task : public Task<void> {
public:
    using ValueType = T;
    using promise_type = detail::TaskPromise<T>;

    explicit Task(std::shared_ptr<detail::TaskState> state) : Task<void>(std::move(state)) {}

    /// The value, which lives as long as the task. Throws as Task<void>::Result() does.
    const T& Result() const {
        _state->ThrowUnlessSucceeded();
        return *static_cast<const detail::TaskStateOf<T>&>(*_state).value;
    }

    template <typename TCallback>
    void OnDone(TCallback callback) const {
        AddContinuation<Task>(std::move(callback));
    }

    template <typename TCallback>
    auto ContinueWith(TCallback callback) const {
        return Chain<Task>(std::move(callback));
    }
};

/// The producing side of a task. Copies end the same task, from any thread; the first to try wins and gets true.
template <typename T>
class TaskCompletionSource {
public:
    Task<T> GetTask() const { return Task<T>(_producer->state); }

    /// Takes the value, or nothing for a Task<void>.
    template <typename... TValue>
    bool TrySetResult(TValue&&... value) const {
        static_assert(sizeof...(TValue) == (std::is_void_v<T> ? 0 : 1));
        const auto state = _producer->state;  // A continuation may destroy this source.
        if (!state->Claim()) return false;
        if constexpr (!std::is_void_v<T>) state->value.emplace(std::forward<TValue>(value)...);
        state->End(TaskStatus::Succeeded);
        return true;
    }

    bool TrySetError(std::exception_ptr error) const { return TrySetErrors({std::move(error)}); }
    bool TrySetErrors(std::vector<std::exception_ptr> errors) const {
        return TryEnd(TaskStatus::Faulted, std::move(errors));
    }
    bool TrySetCanceled() const { return TryEnd(TaskStatus::Canceled, {}); }

    /// Copies the outcome of a task that has ended.
    bool TrySetFrom(const Task<T>& ended) const {
        if (ended.IsFaulted()) return TrySetErrors(ended.Errors());
        if (ended.IsCanceled()) return TrySetCanceled();
        return TrySetFromCall([&] { return ended.Result(); });
    }

    /// Ends the task with what `function()` returns or throws.
    template <typename TFunction>
    bool TrySetFromCall(TFunction&& function) const {
        std::exception_ptr error;
        try {
            if constexpr (std::is_void_v<T>) {
                function();
                return TrySetResult();
            } else {
                return TrySetResult(function());
            }
        } catch (...) {
            error = std::current_exception();
        }
        return TrySetError(std::move(error));
    }

private:
    bool TryEnd(TaskStatus status, std::vector<std::exception_ptr> errors) const {
        const auto state = _producer->state;
        if (!state->Claim()) return false;
        state->End(status, std::move(errors));
        return true;
    }

    std::shared_ptr<detail::TaskProducer<T>> _producer = std::make_shared<detail::TaskProducer<T>>();
};

Task<> CompletedTask();

template <typename T>
Task<T> CompletedTask(T value) {
    const TaskCompletionSource<T> source;
    source.TrySetResult(std::move(value));
    return source.GetTask();
}

template <typename T = void>
Task<T> FaultedTask(std::exception_ptr error) {
    const TaskCompletionSource<T> source;
    source.TrySetError(std::move(error));
    return source.GetTask();
}

template <typename T = void>
Task<T> CanceledTask() {
    const TaskCompletionSource<T> source;
    source.TrySetCanceled();
    return source.GetTask();
}

/// `co_await task` gives the task's Result(), and resumes on the thread that ended the task.
template <typename T>
detail::TaskAwaiter<T> operator co_await(const Task<T>& task) {
    return detail::TaskAwaiter<T>(task, std::nullopt);
}

/// `co_await WhileAlive(weak_from_this(), task)` is how a member coroutine waits without keeping its object alive. If
/// the owner still lives when the task ends, it is held until the coroutine next suspends. If not, the coroutine is
/// destroyed and its own task stays pending.
template <typename T>
detail::TaskAwaiter<T> WhileAlive(std::weak_ptr<const void> owner, const Task<T>& task) {
    return detail::TaskAwaiter<T>(task, std::move(owner));
}

/// A task that succeeds, with `task` itself, however that ends: `co_await Settled(task)` never throws.
template <typename T>
Task<Task<T>> Settled(const Task<T>& task) {
    return task.ContinueWith([](const Task<T>& ended) { return ended; });
}

namespace detail {

/// Owns a suspended coroutine: destroys it, unless it was resumed.
class SuspendedCoroutine {
public:
    explicit SuspendedCoroutine(std::coroutine_handle<> handle) : _handle(handle) {}
    SuspendedCoroutine(SuspendedCoroutine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    ~SuspendedCoroutine() {
        if (_handle) _handle.destroy();
    }

    void Resume() { std::exchange(_handle, nullptr).resume(); }

private:
    std::coroutine_handle<> _handle;
};

template <typename T>
class TaskAwaiter {
public:
    TaskAwaiter(const Task<T>& task, std::optional<std::weak_ptr<const void>> owner)
        : _task(task), _owner(std::move(owner)) {}

    bool await_ready() const { return _task.IsDone(); }

    void await_suspend(std::coroutine_handle<> handle) const {
        const Task<> task = _task;  // The coroutine, and this awaiter in it, may be gone before OnDone() returns.
        task.OnDone([coroutine = SuspendedCoroutine(handle), owner = _owner](const Task<>&) mutable {
            const auto held = owner ? owner->lock() : nullptr;
            if (held || !owner) coroutine.Resume();
        });
    }

    T await_resume() const { return _task.Result(); }

private:
    Task<T> _task;
    std::optional<std::weak_ptr<const void>> _owner;
};

/// Ends the task after the coroutine's locals have died. An OperationCanceledException that escapes cancels it.
template <typename T>
class TaskPromiseBase {
public:
    Task<T> get_return_object() { return _source.GetTask(); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() { _error = std::current_exception(); }

    std::suspend_never final_suspend() noexcept {
        if (ErrorAs<OperationCanceledException>(_error))
            _source.TrySetCanceled();
        else if (_error)
            _source.TrySetError(std::move(_error));
        else if constexpr (std::is_void_v<T>)
            _source.TrySetResult();
        else
            _source.TrySetResult(std::move(*_value));
        return {};
    }

protected:
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> _value;

private:
    TaskCompletionSource<T> _source;
    std::exception_ptr _error;
};

template <typename T>
class TaskPromise : public TaskPromiseBase<T> {
public:
    void return_value(T value) { this->_value.emplace(std::move(value)); }
};

template <>
class TaskPromise<void> : public TaskPromiseBase<void> {
public:
    void return_void() {}
};

}  // namespace detail
}  // namespace base
