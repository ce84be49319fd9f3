#include "framework/utils/GameObjectExtensions.h"

namespace VeskEngineCore {

void DeleteChildGameObjects(engine::Handle<engine::GameObject> parent) {
    if (!parent) return;
    for (const auto& child : parent->Children()) engine::Destroy(child);
}

void DontDestroyOnLoad::Awake() {
    GetGameObject().KeepAcrossLoads();
}

}  // namespace VeskEngineCore
