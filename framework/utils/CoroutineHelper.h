// CoroutineHelper: runs routines and delayed calls for objects that are no components, or that may not live that long.
#pragma once

#include "framework/utils/Action.h"
#include "platform/engine/scene/Component.h"

namespace VeskEngineCore {

/// What it runs stops when it is destroyed, and the callbacks are then never called. Any callback may be empty.
class CoroutineHelper final : public engine::Component {
public:
    /// Throws UninitializedVariableException when the open scenes have none.
    static CoroutineHelper& Instance();

    engine::RoutineHandle RunCoroutine(base::Routine routine) { return StartRoutine(std::move(routine)); }
    engine::RoutineHandle RunCoroutineWithCallback(base::Routine routine, Action callback);
    void CancelCoroutine(const engine::RoutineHandle& routine) { routine.Stop(); }

    /// Counts scaled game time.
    engine::RoutineHandle DoAfterDelay(float delaySeconds, Action callback);
    /// For 0 frames or fewer, calls back inside this call.
    engine::RoutineHandle DoAfterFrames(int numFrames, Action callback);
};

}  // namespace VeskEngineCore
