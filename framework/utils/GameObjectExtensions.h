// Finding and adding components, and operations on an object with its descendants.
#pragma once

#include <string>

#include "base/process/Global.h"
#include "base/types/TypeName.h"
#include "framework/logging/Assertions.h"
#include "platform/engine/scene/Scene.h"

namespace VeskEngineCore {

template <typename T>
T& GetOrAddComponent(engine::GameObject& object) {
    T* component = object.GetComponent<T>();
    return component ? *component : object.AddComponent<T>();
}

/// Fails through Assertions::Verify() when it is missing.
template <base::NamedType T>
T& GetRequiredComponent(const engine::GameObject& object) {
    T* component = object.GetComponent<T>();
    Assertions::Verify(component != nullptr, "Cannot find component of type: " + std::string(base::ShortTypeName<T>()));
    return *component;
}

/// The active `T` of the open scenes. It is searched for once, and again when it has been destroyed. Fails through
/// Assertions::VerifyNotNull() when there is none.
template <typename T>
T& FindSceneSingleton(std::string_view varName) {
    struct Cache {
        engine::Handle<T> instance;
    };
    auto& instance = base::Global<Cache>().instance;
    if (!instance) instance = engine::Scenes::FindComponent<T>();
    Assertions::VerifyNotNull(instance, varName);
    return *instance;
}

/// The children go at the end of the frame. An empty handle is ignored.
void DeleteChildGameObjects(engine::Handle<engine::GameObject> parent);

// Of the object and its active descendants.
void DisableRenderers(const engine::GameObject& object);
void EnableRenderers(const engine::GameObject& object);

/// Keeps its object, with everything below it, across scene loads.
class DontDestroyOnLoad final : public engine::Component {
    void Awake() override;
};

}  // namespace VeskEngineCore
