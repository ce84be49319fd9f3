// Resumes the routines that components have started, and the handle by which one of them is stopped or waited for.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/tasks/Routine.h"

namespace engine {

class Component;
class RunningRoutine;

/// Letting go of the handle leaves the routine running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RunningRoutine> routine) : _routine(std::move(routine)) {}

    bool IsRunning() const;
    /// Also from inside the routine, which then ends at its next yield. Harmless when it is not running.
    void Stop() const;
    /// What another routine yields to wait for this one.
    std::shared_ptr<base::CustomWait> Finished() const;

private:
    std::weak_ptr<RunningRoutine> _routine;
};

/// Routines are resumed in the order they were started. A nested routine begins at once, and its parent goes on in the
/// frame in which it ends. An exception is logged, and ends the routine together with those it is nested in.
class RoutineScheduler {
public:
    RoutineHandle Start(const Component& owner, base::Routine routine,
                        const std::function<void(const RoutineHandle&)>& beforeFirstStep = {});
    void StopAllOf(const Component& owner);

    void ResumeAfterUpdate();
    void ResumeAtEndOfFrame();

private:
    std::vector<std::shared_ptr<RunningRoutine>> _routines;
};

}  // namespace engine
