// Scenes: the named sets of objects that the app opens. A scene's content is a builder function.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/scene/GameObject.h"

namespace engine {

/// An open scene. It owns its root objects.
class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    /// A new active root object. While the scene is being built, nothing in it wakes.
    GameObject& AddObject(std::string name);

private:
    friend class GameObject;
    friend class World;

    std::string _name;
    GameObject::Owners _roots;
    bool _building = false;
};

enum class LoadSceneMode {
    /// Closes the open scenes first. Objects that are kept across loads stay.
    Single,
    Additive
};

class Scenes {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(std::string name, Builder builder);

    /// Throws base::ArgumentException for a name that is not registered. The builder's exception passes, and leaves
    /// nothing of the new scene.
    static void Load(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads at the beginning of the next frame; several loads finish in the order of their requests. Nothing for a
    /// name that is not registered.
    static std::optional<base::Task<>> LoadAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

    /// In the order of loading.
    static std::vector<std::string> OpenSceneNames();

    /// Every active object, scene by scene and depth first, with those kept across loads last.
    static std::vector<GameObject*> ActiveObjects();
    /// The first active object of that name, or null.
    static GameObject* FindObject(std::string_view name);
    static std::vector<GameObject*> FindObjectsWithTag(std::string_view tag);
    /// The same, into `objects`, whose room is used again.
    static void FindObjectsWithTag(std::string_view tag, std::vector<GameObject*>& objects);

    /// The first component of that type on an active object, or null.
    template <typename T>
    static T* FindComponent() {
        for (const GameObject* object : ActiveObjects())
            if (T* match = object->GetComponent<T>()) return match;
        return nullptr;
    }
};

}  // namespace engine
