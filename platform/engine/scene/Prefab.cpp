/*
 * Runs a builder on a fresh object, for each instance or for one prototype that copies of the
 * template share. While `_building` is set, the object counts as inactive, so its components do
 * not wake.
 */
#include "platform/engine/scene/Prefab.h"

#include "platform/engine/scene/GameObject.h"

namespace engine {

struct Prefab::Definition {
    std::string name;
    Builder builder;
    std::unique_ptr<GameObject> prototype;
};

Prefab::Prefab(std::string name, Builder builder)
    : _definition(std::make_shared<Definition>(Definition{std::move(name), std::move(builder)})) {}

const std::string& Prefab::Name() const {
    return Get().name;
}

GameObject& Prefab::Instantiate(GameObject* parent) const {
    GameObject& root = parent ? parent->AddChild(Name()) : GameObject::Create(Name());
    // The old value is put back later, so an object in a scene still being built stays asleep.
    const bool partOfUnfinishedScene = std::exchange(root._building, true);
    // Otherwise Attach() would wake components at once, and RefreshActive() would find no change
    // to act on.
    root._activeInHierarchy = false;
    try {
        Get().builder(root);
    } catch (...) {
        DestroyImmediate(root);
        throw;
    }
    root._building = partOfUnfinishedScene;
    root.RefreshActive();
    return root;
}

const GameObject& Prefab::Prototype() const {
    Definition& definition = Get();
    if (!definition.prototype) {
        std::unique_ptr<GameObject> root(new GameObject(definition.name));
        root->_building = true;
        definition.builder(*root);
        // Stored only after the builder has returned, so after an exception the next call builds
        // anew.
        definition.prototype = std::move(root);
    }
    return *definition.prototype;
}

Prefab::Definition& Prefab::Get() const {
    if (!_definition) throw base::NullReferenceException("The template is missing.");
    return *_definition;
}

}  // namespace engine
