#include "kit/tasks/EngineTaskRunner.h"

#include "base/process/Global.h"
#include "platform/engine/scene/GameObject.h"

namespace Qorva {

engine::Handle<EngineTaskRunnerComponent>& EngineTaskRunnerComponent::Instance() {
    return base::Global<engine::Handle<EngineTaskRunnerComponent>>();
}

EngineTaskRunnerComponent& EngineTaskRunnerComponent::GetOrCreateInstance() {
    if (!Instance()) {
        auto& object = engine::GameObject::Create("Engine Task Runner");
        object.KeepAcrossLoads();
        Instance() = object.AddComponent<EngineTaskRunnerComponent>();
    }
    return *Instance();
}

void EngineTaskRunnerComponent::Cleanup() {
    if (const auto runner = std::exchange(Instance(), nullptr)) engine::DestroyImmediate(runner->GetGameObject());
}

IEngineTaskRunner& EngineTaskRunnerProvider::GetOrCreateInstance() {
    return EngineTaskRunnerComponent::GetOrCreateInstance();
}

void EngineTaskRunnerProvider::Cleanup() {
    EngineTaskRunnerComponent::Cleanup();
}

}  // namespace Qorva
