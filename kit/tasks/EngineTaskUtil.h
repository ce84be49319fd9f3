// Between the engine's routines and tasks, in both directions. The routines run on the main thread, on one scene
// object that is kept across loads.
#pragma once

#include <functional>
#include <optional>

#include "base/tasks/Cancellation.h"
#include "base/tasks/Routine.h"
#include "base/tasks/Task.h"
#include "kit/tasks/EngineTaskRunner.h"

namespace Qorva::EngineTaskUtil {

/// How many routines may be registered at once. One more fails a precondition.
inline constexpr std::size_t kMaxEngineCoroutines = 256;

/// Succeeds when the routine ends, faults with its exception, and is cancelled as soon as the token fires. Any thread;
/// on the main thread the first step runs inside the call.
base::Task<> RunEngineCoroutine(base::Routine routine, const base::CancellationToken& token = {});

/// Runs `routine` until it ends, throws or the token fires, and then calls `callback` with the exception or null.
base::Routine EngineCoroutineRunner(base::Routine routine, std::function<void(std::exception_ptr)> callback,
                                    base::CancellationToken token);

/// A registered routine, for the caller to drive, that waits until the task has ended or the time-out has passed.
/// Nothing when there are too many.
std::optional<base::Routine> ToEngineCoroutineInternal(const base::Task<>& task,
                                                       std::optional<base::TimeSpan> timeout = {});

// The rest is for the main thread only.

/// Starts ToEngineCoroutineInternal().
std::optional<engine::RoutineHandle> ToEngineCoroutine(const base::Task<>& task,
                                                       std::optional<base::TimeSpan> timeout = {});

/// Steps every registered routine once, whatever it waits for.
void PumpEngineCoroutines();

inline IEngineTaskRunner& Runner() {
    return EngineTaskRunnerProvider::GetOrCreateInstance();
}

/// Stops and forgets every routine. Their tasks stay pending, unless their tokens fire.
void Cleanup();

}  // namespace Qorva::EngineTaskUtil
