/*
 * Passes a component's changes of state and its routines on to the World, which acts on them.
 */
#include "platform/engine/scene/Component.h"

#include "platform/engine/Console.h"
#include "platform/engine/scene/World.h"

namespace engine {

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    // The flag is stored in any case, but the World hears only of a real change, and only after
    // Awake().
    if (std::exchange(_enabled, enabled) != enabled && _awake) World::Get().Synchronize({this});
}

RoutineHandle Component::StartRoutine(base::Routine routine,
                                      const std::function<void(const RoutineHandle&)>& beforeFirstStep) {
    // The caller gets an empty handle here, and `beforeFirstStep` is not called.
    if (_dying || !_gameObject->IsActiveInHierarchy()) {
        Console::Error("A routine cannot start on the inactive object '" + _gameObject->Name() + "'.");
        return {};
    }
    return World::Get().Routines().Start(*this, std::move(routine), beforeFirstStep);
}

void Component::StopAllRoutines() {
    World::Get().Routines().StopAllOf(*this);
}

}  // namespace engine
