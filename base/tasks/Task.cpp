#include "base/tasks/Task.h"

#include <deque>
#include <future>

#include "base/process/Global.h"

namespace base {
namespace {

constexpr int kMaxContinuationDepth = 48;

struct UnobservedFaults {
    Event<std::exception_ptr> event;
    void (*fallback)(const std::exception_ptr&) = nullptr;
};

void ReportUnobserved(const std::exception_ptr& error) {
    const auto& faults = Global<UnobservedFaults>();
    if (faults.fallback && !faults.event.HasHandlers()) faults.fallback(error);
    faults.event.RaiseGuarded([](const std::exception_ptr&) {}, error);
}

/// Continuations to run and release, or, with no task, only to release. Either can set off further ones.
struct Batch {
    std::shared_ptr<detail::TaskState> ended;
    std::vector<std::unique_ptr<detail::Continuation>> continuations;
};

void Execute(Batch batch) {
    for (auto& continuation : batch.continuations) {
        if (batch.ended) RunUnobserved([&] { continuation->Run(batch.ended); });
        continuation.reset();
    }
}

/// Executes the batch at once, unless the stack is deep in continuations: the deepest level then works off a queue.
void Dispatch(Batch batch) {
    thread_local int depth = 0;
    thread_local std::deque<Batch>* postponed = nullptr;

    if (batch.continuations.empty()) return;
    if (postponed) {
        postponed->push_back(std::move(batch));
    } else if (depth < kMaxContinuationDepth) {
        ++depth;
        Execute(std::move(batch));
        --depth;
    } else {
        std::deque<Batch> queue;
        queue.push_back(std::move(batch));
        postponed = &queue;
        for (; !queue.empty(); queue.pop_front()) Execute(std::move(queue.front()));
        postponed = nullptr;
    }
}

}  // namespace

Event<std::exception_ptr>& UnobservedTaskFault() {
    return Global<UnobservedFaults>().event;
}

void SetUnobservedFaultFallback(void (*report)(const std::exception_ptr&)) {
    Global<UnobservedFaults>().fallback = report;
}

void RunUnobserved(const std::function<void()>& work) {
    try {
        work();
    } catch (...) {
        ReportUnobserved(std::current_exception());
    }
}

Task<> CompletedTask() {
    const TaskCompletionSource<> source;
    source.TrySetResult();
    return source.GetTask();
}

bool Task<void>::Wait(TimeSpan timeout) const {
    if (IsDone()) return true;

    // A promise that dies makes its future ready, and the continuation dies when the task ends or is abandoned.
    std::promise<void> promise;
    const std::future<void> released = promise.get_future();
    OnDone([promise = std::move(promise)](const Task&) {});
    released.wait_for(std::min(timeout, kLongestWait));
    return IsDone();
}

namespace detail {

TaskState::~TaskState() {
    if (!_errors.empty() && !_observed) ReportUnobserved(_errors.front());
}

const std::vector<std::exception_ptr>& TaskState::ObserveErrors() {
    static const std::vector<std::exception_ptr> kNone;
    if (Status() != TaskStatus::Faulted) return kNone;
    _observed = true;
    return _errors;
}

void TaskState::ThrowUnlessSucceeded() {
    switch (Status()) {
        case TaskStatus::Succeeded: return;
        case TaskStatus::Faulted: std::rethrow_exception(ObserveErrors().front());
        case TaskStatus::Canceled: throw OperationCanceledException("A task was canceled.");
        case TaskStatus::Pending: throw InvalidOperationException("The task has not ended yet.");
    }
}

void TaskState::End(TaskStatus status, std::vector<std::exception_ptr> errors) {
    std::erase(errors, nullptr);
    if (status == TaskStatus::Faulted && errors.empty()) errors.push_back(MakeError("A task faulted."));

    Batch batch{.ended = shared_from_this()};
    {
        const std::lock_guard lock(_mutex);
        _errors = std::move(errors);
        _status.store(status, std::memory_order_release);
        batch.continuations.swap(_continuations);
    }
    Dispatch(std::move(batch));
}

void TaskState::Abandon() {
    if (_claimed) return;
    Batch batch;
    {
        const std::lock_guard lock(_mutex);
        _abandoned = true;
        batch.continuations.swap(_continuations);
    }
    Dispatch(std::move(batch));
}

void TaskState::Add(std::unique_ptr<Continuation> continuation) {
    Batch batch;
    {
        const std::lock_guard lock(_mutex);
        if (Status() != TaskStatus::Pending) batch.ended = shared_from_this();
        (batch.ended || _abandoned ? batch.continuations : _continuations).push_back(std::move(continuation));
    }
    Dispatch(std::move(batch));
}

}  // namespace detail
}  // namespace base
