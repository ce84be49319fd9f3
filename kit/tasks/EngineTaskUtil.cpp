#include "kit/tasks/EngineTaskUtil.h"

#include <algorithm>
#include <vector>

#include "base/process/Global.h"
#include "kit/foundation/checks/Preconditions.h"
#include "kit/foundation/util/TimeUtil.h"
#include "platform/engine/MainThread.h"

namespace Qorva::EngineTaskUtil {
namespace {

/// A routine that both its driver and PumpEngineCoroutines() may step.
class SharedRoutine {
public:
    /// What it yielded, or nothing once it has ended.
    std::optional<base::Wait> Step() {
        if (std::exchange(_stepping, true)) return base::NextFrame();
        const bool goesOn = routine.MoveNext();
        _stepping = false;
        if (!goesOn) return std::nullopt;
        return std::move(routine.Current());
    }

    base::Routine routine;

private:
    bool _stepping = false;
};

base::Routine Drive(std::shared_ptr<SharedRoutine> shared) {
    while (auto wait = shared->Step()) co_yield std::move(*wait);
}

/// The registered routines in the order they were added, held weakly: one that its driver has dropped takes no place.
/// Found by owner, so that one that has died can still be removed and its place is never taken for another's.
class Registry {
public:
    using Routines = std::vector<std::weak_ptr<SharedRoutine>>;

    static Registry& Get() { return base::Global<Registry>(); }

    /// The number of live routines when `routine` was refused, or nothing when it was added.
    std::optional<std::size_t> Add(const std::shared_ptr<SharedRoutine>& routine) {
        const std::lock_guard lock(_mutex);
        std::erase_if(_routines, [](const auto& entry) { return entry.expired(); });
        if (_routines.size() >= kMaxEngineCoroutines) return _routines.size();
        _routines.emplace_back(routine);
        return std::nullopt;
    }

    void Remove(const std::weak_ptr<SharedRoutine>& routine) {
        const std::lock_guard lock(_mutex);
        std::erase_if(_routines,
                      [&](const auto& entry) { return !entry.owner_before(routine) && !routine.owner_before(entry); });
    }

    void Clear() {
        const std::lock_guard lock(_mutex);
        _routines.clear();
    }

    Routines Snapshot() const {
        const std::lock_guard lock(_mutex);
        return _routines;
    }

private:
    mutable std::mutex _mutex;
    Routines _routines;
};

/// Whether `routine` was registered; it is not while kMaxEngineCoroutines are, which fails a precondition.
bool AddEngineCoroutine(const std::shared_ptr<SharedRoutine>& routine) {
    const std::optional<std::size_t> refusedAt = Registry::Get().Add(routine);
    if (refusedAt) Preconditions::False(true, "Too many Engine coroutines are created {0}", *refusedAt);
    return !refusedAt;
}

void RemoveEngineCoroutine(const std::weak_ptr<SharedRoutine>& routine) {
    Registry::Get().Remove(routine);
}

/// Waits until the task has ended, in any state, or more than `timeout` has passed since its first step, and then
/// calls `onComplete`.
base::Routine ToEngineCoroutineHelper(base::Task<> task, std::function<void()> onComplete,
                                      std::optional<base::TimeSpan> timeout) {
    const base::DateTime start = TimeUtil::CurrentDateTime();
    while (!task.IsDone()) {
        co_yield base::NextFrame();
        if (timeout && TimeUtil::CurrentDateTime() - start > *timeout) break;
    }
    onComplete();
}

}  // namespace

base::Task<> RunEngineCoroutine(base::Routine routine, const base::CancellationToken& token) {
    const auto shared = std::make_shared<SharedRoutine>();
    if (!AddEngineCoroutine(shared))
        return base::FaultedTask(base::MakeError("Too many Engine coroutines are created."));

    const base::TaskCompletionSource<> source;
    base::Subscription registration = token.Register([source] { source.TrySetCanceled(); });
    source.GetTask().OnDone([routine = std::weak_ptr(shared), registration = std::move(registration)](
                                const base::Task<>&) { RemoveEngineCoroutine(routine); });

    const auto complete = [source, token](std::exception_ptr error) {
        if (token.IsCancellationRequested()) source.TrySetCanceled();
        error ? source.TrySetError(std::move(error)) : source.TrySetResult();
    };
    shared->routine = EngineCoroutineRunner(std::move(routine), complete, token);
    engine::MainThread::Invoke([shared] { Runner().RunCoroutine(Drive(shared)); });
    return source.GetTask();
}

base::Routine EngineCoroutineRunner(base::Routine routine, std::function<void(std::exception_ptr)> callback,
                                    base::CancellationToken token) {
    // Nested routines are stepped here and not by the engine, which would keep their exceptions to itself.
    std::vector<base::Routine> stack;
    stack.push_back(std::move(routine));
    std::exception_ptr error;
    try {
        while (!stack.empty() && !token.IsCancellationRequested()) {
            if (!stack.back().MoveNext())
                stack.pop_back();
            else if (auto* nested = std::get_if<base::Routine>(&stack.back().Current()))
                stack.push_back(std::move(*nested));
            else
                co_yield std::move(stack.back().Current());
        }
    } catch (...) {
        error = std::current_exception();
    }
    callback(error);
}

std::optional<base::Routine> ToEngineCoroutineInternal(const base::Task<>& task,
                                                       std::optional<base::TimeSpan> timeout) {
    const auto shared = std::make_shared<SharedRoutine>();
    if (!AddEngineCoroutine(shared)) return std::nullopt;
    shared->routine = ToEngineCoroutineHelper(
        task, [routine = std::weak_ptr(shared)] { RemoveEngineCoroutine(routine); }, timeout);
    return Drive(shared);
}

std::optional<engine::RoutineHandle> ToEngineCoroutine(const base::Task<>& task,
                                                       std::optional<base::TimeSpan> timeout) {
    auto routine = ToEngineCoroutineInternal(task, timeout);
    if (!routine) return std::nullopt;
    return Runner().RunCoroutine(std::move(*routine));
}

void PumpEngineCoroutines() {
    for (const auto& entry : Registry::Get().Snapshot())
        if (const auto routine = entry.lock()) routine->Step();
}

void Cleanup() {
    EngineTaskRunnerProvider::Cleanup();
    Registry::Get().Clear();
}

}  // namespace Qorva::EngineTaskUtil
