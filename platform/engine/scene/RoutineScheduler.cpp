/*
 * Runs each started routine as a stack of nested routines, one step at a time. Start takes the
 * first step at once; later steps come from two passes, one for routines whose frame and time have
 * come and one for those that wait for the end of the frame. A stopped routine stays in the list
 * until the end-of-frame pass removes it. The list owns the routines and handles only observe
 * them, so a handle may outlive its routine.
 */
#include "platform/engine/scene/RoutineScheduler.h"

#include "platform/engine/Console.h"
#include "platform/engine/Time.h"

namespace engine {

// The innermost routine is at the back of the stack and is the one that moves. The owner pointer
// doubles as the running flag.
class RunningRoutine {
public:
    RunningRoutine(const Component& owner, base::Routine routine) : _owner(&owner) {
        _stack.push_back(std::move(routine));
    }

    bool IsRunning() const { return _owner != nullptr; }
    bool BelongsTo(const Component& owner) const { return _owner == &owner; }
    bool WaitsForEndOfFrame() const { return IsRunning() && _endOfFrame; }
    bool IsDueAfterUpdate() const {
        // The frame test keeps a routine that has yielded from running twice in one frame. A
        // resume time that has passed stays behind without holding up later waits: a pause of 2
        // seconds begun at 10 sets 12, and a plain yield at 15 is held only by the frame test.
        return IsRunning() && !_endOfFrame && Time::FrameCount() > _yieldFrame && Time::Now() >= _resumeTime;
    }

    void Stop() {
        _owner = nullptr;
        // A routine that stops itself is still on the call stack, so it must not be destroyed
        // here. Resume calls Stop again once the step has returned.
        if (_executing) return;
        _custom = nullptr;
        while (!_stack.empty()) PopRoutine();
    }

    void Resume() {
        _executing = true;
        // Stays false when the step throws, so that a logged exception takes the whole stack down
        // like a normal end.
        bool waiting = false;
        RunLogged([&] { waiting = RunToNextWait(); });
        _executing = false;
        if (!waiting || !IsRunning()) Stop();
    }

private:
    /// False when the routine has ended.
    bool RunToNextWait() {
        // BeginWait does not touch this flag for a custom wait, so it is cleared here to have that
        // wait polled in the update pass.
        _endOfFrame = false;
        _yieldFrame = Time::FrameCount();
        while (IsRunning() && !_stack.empty()) {
            if (_custom) {
                if (_custom->KeepWaiting()) return true;
                _custom = nullptr;
            } else if (!_stack.back().MoveNext()) {
                PopRoutine();
            } else if (BeginWait(std::move(_stack.back().Current()))) {
                return true;
            }
        }
        return false;
    }

    /// False when there is more to do in this step.
    bool BeginWait(base::Wait wait) {
        if (auto* nested = std::get_if<base::Routine>(&wait)) {
            _stack.push_back(std::move(*nested));
            return false;
        }
        if (auto* custom = std::get_if<std::shared_ptr<base::CustomWait>>(&wait)) {
            // A custom wait that is already over costs no frame, because the loop asks it at once.
            // A null one acts as a plain yield until the next frame.
            _custom = std::move(*custom);
            return _custom == nullptr;
        }
        if (const auto* pause = std::get_if<base::WaitForSeconds>(&wait)) _resumeTime = Time::Now() + pause->seconds;
        _endOfFrame = std::holds_alternative<base::WaitForEndOfFrame>(wait);
        return true;
    }

    void PopRoutine() {
        const base::Routine ended = std::move(_stack.back());  // Its locals may call Stop() as they die.
        _stack.pop_back();
    }

    const Component* _owner;  // Null once stopped.
    std::vector<base::Routine> _stack;
    std::shared_ptr<base::CustomWait> _custom;
    double _resumeTime = 0;
    int _yieldFrame = 0;
    bool _endOfFrame = false;
    bool _executing = false;
};

bool RoutineHandle::IsRunning() const {
    const auto routine = _routine.lock();
    return routine && routine->IsRunning();
}

void RoutineHandle::Stop() const {
    if (const auto routine = _routine.lock()) routine->Stop();
}

std::shared_ptr<base::CustomWait> RoutineHandle::Finished() const {
    // The captured handle is weak, so waiting does not keep the routine alive, and one that is
    // gone counts as finished.
    return base::WaitUntil([handle = *this] { return !handle.IsRunning(); });
}

RoutineHandle RoutineScheduler::Start(const Component& owner, base::Routine routine,
                                      const std::function<void(const RoutineHandle&)>& beforeFirstStep) {
    // This is a copy of the pointer, not a reference into the list, which the first step may move
    // by starting other routines.
    const auto running = _routines.emplace_back(std::make_shared<RunningRoutine>(owner, std::move(routine)));
    // Lets the caller store the handle before any of the routine's code runs. A routine stopped in
    // here never takes a step.
    if (beforeFirstStep) beforeFirstStep(RoutineHandle(running));
    running->Resume();
    return RoutineHandle(running);
}

// The loops below count, because a routine may start others and so move the list.

void RoutineScheduler::StopAllOf(const Component& owner) {
    // The size is read anew each time, so routines started while others are torn down are checked
    // too.
    for (std::size_t i = 0; i < _routines.size(); ++i)
        if (_routines[i]->BelongsTo(owner)) _routines[i]->Stop();
}

void RoutineScheduler::ResumeAfterUpdate() {
    // The count is fixed beforehand, as routines started during the pass have already taken their
    // first step.
    for (std::size_t i = 0, count = _routines.size(); i < count; ++i)
        if (_routines[i]->IsDueAfterUpdate()) _routines[i]->Resume();
}

void RoutineScheduler::ResumeAtEndOfFrame() {
    for (std::size_t i = 0, count = _routines.size(); i < count; ++i)
        if (_routines[i]->WaitsForEndOfFrame()) _routines[i]->Resume();
    // Entries are removed only here, after the loop, so that the indexes of a running pass do not
    // shift.
    std::erase_if(_routines, [](const auto& routine) { return !routine->IsRunning(); });
}

}  // namespace engine
