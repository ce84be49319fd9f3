#include "kit/tasks/EngineTaskUtil.h"

#include <map>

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

/// Holds the routines weakly: one that its driver has dropped takes no place.
class Registry {
public:
    using Id = std::uint64_t;

    static Registry& Get() { return base::Global<Registry>(); }

    std::optional<Id> Add(const std::shared_ptr<SharedRoutine>& routine) {
        std::unique_lock lock(_mutex);
        std::erase_if(_routines, [](const auto& entry) { return entry.second.expired(); });
        const std::size_t count = _routines.size();
        if (count < kMaxEngineCoroutines) return _routines.emplace(_nextId++, routine).first->first;
        lock.unlock();
        Preconditions::False(true, "Too many Engine coroutines are created {0}", count);
        return std::nullopt;
    }

    void Remove(Id id) {
        const std::lock_guard lock(_mutex);
        _routines.erase(id);
    }

    void Clear() {
        const std::lock_guard lock(_mutex);
        _routines.clear();
    }

    auto Snapshot() const {
        const std::lock_guard lock(_mutex);
        return _routines;
    }

private:
    mutable std::mutex _mutex;
    std::map<Id, std::weak_ptr<SharedRoutine>> _routines;
    Id _nextId = 0;
};

base::Routine WaitForTask(base::Task<> task, std::optional<base::TimeSpan> timeout, Registry::Id id) {
    const base::DateTime start = TimeUtil::CurrentDateTime();
    while (!task.IsDone()) {
        co_yield base::NextFrame();
        if (timeout && TimeUtil::CurrentDateTime() - start > *timeout) break;
    }
    Registry::Get().Remove(id);
}

}  // namespace

base::Task<> RunEngineCoroutine(base::Routine routine, const base::CancellationToken& token) {
    const auto shared = std::make_shared<SharedRoutine>();
    const auto id = Registry::Get().Add(shared);
    if (!id) return base::FaultedTask(base::MakeError("Too many Engine coroutines are created."));

    const base::TaskCompletionSource<> source;
    base::Subscription registration = token.Register([source] { source.TrySetCanceled(); });
    source.GetTask().OnDone(
        [id = *id, registration = std::move(registration)](const base::Task<>&) { Registry::Get().Remove(id); });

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
    const auto id = Registry::Get().Add(shared);
    if (!id) return std::nullopt;
    shared->routine = WaitForTask(task, timeout, *id);
    return Drive(shared);
}

std::optional<engine::RoutineHandle> ToEngineCoroutine(const base::Task<>& task,
                                                       std::optional<base::TimeSpan> timeout) {
    auto routine = ToEngineCoroutineInternal(task, timeout);
    if (!routine) return std::nullopt;
    return Runner().RunCoroutine(std::move(*routine));
}

void PumpEngineCoroutines() {
    for (const auto& [id, entry] : Registry::Get().Snapshot())
        if (const auto routine = entry.lock()) routine->Step();
}

void Cleanup() {
    EngineTaskRunnerProvider::Cleanup();
    Registry::Get().Clear();
}

}  // namespace Qorva::EngineTaskUtil
