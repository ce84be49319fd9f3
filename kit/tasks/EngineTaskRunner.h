// The scene object "Engine Task Runner", on which the kit's routines run. Main thread only.
#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/scene/RoutineScheduler.h"

namespace Qorva {

class IEngineTaskRunner {
public:
    virtual ~IEngineTaskRunner() = default;

    virtual engine::RoutineHandle RunCoroutine(base::Routine routine) = 0;
};

/// The one component that runs the kit's routines, on a hidden object that outlives scene loads.
class EngineTaskRunnerComponent final : public engine::Component, public IEngineTaskRunner {
public:
    /// The single component, or none; also none once the engine has destroyed its object.
    static engine::Handle<EngineTaskRunnerComponent>& Instance();
    /// Makes the object when there is none. Not to be kept: it dies with its scene object.
    static EngineTaskRunnerComponent& GetOrCreateInstance();
    /// Destroys the object at once, which stops its routines.
    static void Cleanup();

    engine::RoutineHandle RunCoroutine(base::Routine routine) override { return StartRoutine(std::move(routine)); }
};

namespace EngineTaskRunnerProvider {

/// EngineTaskRunnerComponent::GetOrCreateInstance().
IEngineTaskRunner& GetOrCreateInstance();
/// EngineTaskRunnerComponent::Cleanup().
void Cleanup();

}  // namespace EngineTaskRunnerProvider
}  // namespace Qorva
