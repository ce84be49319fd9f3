// Node: an argument that names a scene object, by itself or by one of its components. It keeps builders short.
#pragma once

#include "platform/engine/scene/GameObject.h"

namespace engine {

class Node {
public:
    Node(GameObject& object) : _object(object) {}
    Node(const Component& component) : _object(component.GetGameObject()) {}

    GameObject& operator*() const { return _object; }
    GameObject* operator->() const { return &_object; }

private:
    GameObject& _object;
};

}  // namespace engine
