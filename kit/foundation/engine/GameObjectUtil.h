// Walking a scene object and all its descendants, active or not: depth first, each parent before its children.
#pragma once

#include "platform/engine/scene/GameObject.h"

namespace Qorva::GameObjectUtil {

/// `action` may add, move and destroy objects.
void RecurseGameObjects(engine::GameObject& object, const auto& action) {
    action(object);
    for (const auto& child : object.Children())
        if (child) RecurseGameObjects(*child, action);
}

/// Appends to `components`.
template <typename T>
void GetComponentsInChildren(const engine::GameObject& object, std::vector<T*>& components) {
    const auto found = object.GetComponentsInChildren<T>(engine::IncludeInactive::Yes);
    components.insert(components.end(), found.begin(), found.end());
}

}  // namespace Qorva::GameObjectUtil
