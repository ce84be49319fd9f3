#include "kit/tasks/EngineTaskRunner.h"

#include "base/process/Global.h"
#include "platform/engine/scene/GameObject.h"

namespace Qorva {
namespace {

class EngineTaskRunnerComponent final : public engine::Component, public IEngineTaskRunner {
public:
    engine::RoutineHandle RunCoroutine(base::Routine routine) override { return StartRoutine(std::move(routine)); }
};

engine::Handle<EngineTaskRunnerComponent>& Instance() {
    return base::Global<engine::Handle<EngineTaskRunnerComponent>>();
}

}  // namespace

IEngineTaskRunner& EngineTaskRunnerProvider::GetOrCreateInstance() {
    if (!Instance()) {
        auto& object = engine::GameObject::Create("Engine Task Runner");
        object.KeepAcrossLoads();
        Instance() = object.AddComponent<EngineTaskRunnerComponent>();
    }
    return *Instance();
}

void EngineTaskRunnerProvider::Cleanup() {
    if (const auto runner = std::exchange(Instance(), nullptr)) engine::DestroyImmediate(runner->GetGameObject());
}

}  // namespace Qorva
