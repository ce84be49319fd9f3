// The scene object "Engine Task Runner", on which the kit's routines run. Main thread only.
#pragma once

#include "platform/engine/scene/RoutineScheduler.h"

namespace Qorva {

class IEngineTaskRunner {
public:
    virtual ~IEngineTaskRunner() = default;

    virtual engine::RoutineHandle RunCoroutine(base::Routine routine) = 0;
};

namespace EngineTaskRunnerProvider {

/// Not to be kept: it dies with its scene object.
IEngineTaskRunner& GetOrCreateInstance();
/// Destroys the object, which stops its routines.
void Cleanup();

}  // namespace EngineTaskRunnerProvider
}  // namespace Qorva
