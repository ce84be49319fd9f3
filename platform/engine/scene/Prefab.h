// Prefab: a template for a scene object, as a builder function.
//
//     const Prefab lamp("Lamp", [](GameObject& root) {
//         auto& bulb = root.AddChild("Bulb").AddComponent<Bulb>();
//         root.AddComponent<Switch>().bulb = bulb;
//     });
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

/// Copies are the same template. Using an empty one throws base::NullReferenceException.
class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder);

    explicit operator bool() const { return _definition != nullptr; }
    bool operator==(const Prefab&) const = default;
    const std::string& Name() const;

    /// Builds a new object as the last child of `parent`, or as a root object. Its components wake when the builder has
    /// returned, so they see everything that it set. The builder's exception passes, and leaves no object.
    GameObject& Instantiate(GameObject* parent = nullptr) const;

    /// An instance that is in no scene and never wakes, for reading what the template sets.
    const GameObject& Prototype() const;

private:
    struct Definition;
    Definition& Get() const;

    std::shared_ptr<Definition> _definition;
};

}  // namespace engine
