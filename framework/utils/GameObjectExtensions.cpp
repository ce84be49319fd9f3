#include "framework/utils/GameObjectExtensions.h"

#include "platform/engine/render/Renderer.h"

namespace VeskEngineCore {

void DeleteChildGameObjects(engine::Handle<engine::GameObject> parent) {
    if (!parent) return;
    for (const auto& child : parent->Children()) engine::Destroy(child);
}

void DisableRenderers(const engine::GameObject& object) {
    for (auto* renderer : object.GetComponentsInChildren<engine::Renderer>()) renderer->SetEnabled(false);
}

void EnableRenderers(const engine::GameObject& object) {
    for (auto* renderer : object.GetComponentsInChildren<engine::Renderer>()) renderer->SetEnabled(true);
}

void DontDestroyOnLoad::Awake() {
    GetGameObject().KeepAcrossLoads();
}

}  // namespace VeskEngineCore
