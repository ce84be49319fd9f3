/*
 * Runs a list of start-up steps, one after another or all together, and stops waiting after a time
 * limit. StartStep() gives a task that ends without error even if the step's own task faulted, and
 * EndsInTime() races work against a delay. A timeout is logged and the group still ends normally,
 * so its caller carries on.
 */
#include "framework/startup/InitializableGroup.h"

#include "base/tasks/Combinators.h"
#include "framework/logging/DebugLog.h"
#include "platform/engine/MainThread.h"

namespace VeskEngineCore {

InitializableGroup::InitializableGroup(std::string groupName, std::vector<IInitializable*> initializables,
                                       std::string_view logChannel)
    : _groupName(std::move(groupName)), _initializables(std::move(initializables)), _logChannel(logChannel) {}

void InitializableGroup::AddInitializable(IInitializable* step) {
    if (step)
        _initializables.push_back(step);
    else
        DebugLog::LogWarning(_logChannel, "Trying to add null initializable to " + GetName());
}

base::Task<> InitializableGroup::StartStep(IInitializable* step) const {
    if (!step) {
        DebugLog::LogError(_logChannel, "Initializable object list in group " + _groupName + " has a null object");
        return base::CompletedTask();
    }
    DebugLog::LogInfo(_logChannel, "Initializing " + step->GetName());
    // A step that faults or is cancelled has finished all the same. Its error is read here and dropped, so that no
    // report of an unread fault follows it either.
    return step->InitializeAsync().ContinueWith([](const base::Task<>& ended) { static_cast<void>(ended.Errors()); });
}

base::Task<bool> InitializableGroup::EndsInTime(const base::Task<>& work) const {
    // Work that is already done needs no timer.
    if (work.IsDone()) return base::CompletedTask(true);
    const auto timeout = engine::MainThread::Delay(std::chrono::milliseconds(_timeoutMilliseconds));
    return base::WhenAny(work, timeout).ContinueWith([timeout](const auto& first) {
        // WhenAny gives the task that ended first; if that is the delay, time ran out.
        return first.Result() != timeout;
    });
}

base::Task<> InitializableSerialGroup::InitializeAsync() {
    // Walks a copy, so a step that adds to the group during a wait cannot invalidate the loop;
    // what it adds is not run in this pass.
    for (IInitializable* step : std::vector(_initializables)) {
        // The limit starts afresh for each step.
        const base::Task<bool> endsInTime = EndsInTime(StartStep(step));
        const bool endedInTime = co_await base::WhileAlive(_lifetime.Watch(), endsInTime);
        if (!endedInTime) {
            DebugLog::LogError(_logChannel, "Initialization timed out waiting for: " + step->GetName());
            // The late step is not cancelled here, but those after it do not start.
            break;
        }
    }
}

base::Task<> InitializableParallelGroup::InitializeAsync() {
    std::vector<base::Task<>> running;
    for (IInitializable* step : std::vector(_initializables)) {
        try {
            running.push_back(StartStep(step));
        } catch (...) {
            co_return;  // The group ends at once, as a success, and later steps do not start.
        }
    }

    // One limit covers all the steps together.
    const base::Task<bool> endsInTime = EndsInTime(base::WhenAll(running));
    const bool endedInTime = co_await base::WhileAlive(_lifetime.Watch(), endsInTime);
    if (!endedInTime)
        DebugLog::LogError(_logChannel, "Initialization timed out waiting for one or more tasks in: " + GetName());
}

}  // namespace VeskEngineCore
