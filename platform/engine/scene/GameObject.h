// GameObject: a node of a scene, with a transform, components and child objects.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Transform.h"

namespace engine {

class Scene;

/// What stays the same when an object gets another parent.
enum class KeepPlacement { World, Local };
enum class IncludeInactive { No, Yes };

class GameObject final : public Object {
public:
    /// A new active root object in the first open scene; with no scene open, one that is kept across loads.
    static GameObject& Create(std::string name);
    /// A new active last child, at this object's origin.
    GameObject& AddChild(std::string name);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    bool IsActiveSelf() const { return _activeSelf; }
    /// Whether this object and all its ancestors are active. False while a template or a scene is building it.
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    /// The components' callbacks run inside this call.
    void SetActive(bool active);

    /// Null for a root object.
    GameObject* Parent() const { return _parent; }
    /// Makes this the last child of `parent`, or a root object for null. Throws base::ArgumentException for a parent
    /// that is this object, lies below it, or has been destroyed.
    void SetParent(GameObject* parent, KeepPlacement keep = KeepPlacement::World);

    int ChildCount() const { return static_cast<int>(_children.size()); }
    GameObject& Child(int index) const { return *_children.at(index); }
    /// A snapshot, so the children may be moved or destroyed while it is walked.
    std::vector<Handle<GameObject>> Children() const;
    /// By a path of names, such as "Arm/Hand". Null when there is none.
    GameObject* FindChild(std::string_view path) const;
    int SiblingIndex() const;
    /// An index beyond either end means that end.
    void SetSiblingIndex(int index);

    /// Lets this object's root, with everything below it, survive the unloading of its scene.
    void KeepAcrossLoads();

    /// On an active object, the component's Awake() and OnEnable() run inside this call.
    template <std::derived_from<Component> T, typename... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    // In the searches, `T` is a component class or an interface that components implement. A miss gives null.

    template <typename T>
    T* GetComponent() const {
        for (const auto& component : _components)
            if (T* match = dynamic_cast<T*>(component.get())) return match;
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> matches;
        AppendComponents(matches);
        return matches;
    }

    /// Calls `visit(T&)` for each enabled one, without allocating. `visit` may add components, but not remove any.
    template <typename T>
    void ForEachEnabled(const auto& visit) const {
        for (std::size_t i = 0; i < _components.size(); ++i)
            if (T* match = dynamic_cast<T*>(_components[i].get()); match && _components[i]->IsEnabled()) visit(*match);
    }

    /// This object's first, then its ancestors'.
    template <typename T>
    T* GetComponentInParent() const {
        T* match = GetComponent<T>();
        return match || !_parent ? match : _parent->GetComponentInParent<T>();
    }

    /// This object's first, then its descendants', depth first.
    template <typename T>
    std::vector<T*> GetComponentsInChildren(IncludeInactive inactive = IncludeInactive::No) const {
        std::vector<T*> matches;
        for (const GameObject* object : Subtree(inactive)) object->AppendComponents(matches);
        return matches;
    }

    template <typename T>
    T* GetComponentInChildren(IncludeInactive inactive = IncludeInactive::No) const {
        const auto matches = GetComponentsInChildren<T>(inactive);
        return matches.empty() ? nullptr : matches.front();
    }

    /// This object and its descendants, depth first. An inactive descendant is left out with all below it, unless asked
    /// for.
    std::vector<GameObject*> Subtree(IncludeInactive inactive) const;

private:
    friend class Prefab;
    friend class Scene;
    friend class World;

    using Owners = std::vector<std::unique_ptr<GameObject>>;

    explicit GameObject(std::string name) : _name(std::move(name)) {}

    template <typename T>
    void AppendComponents(std::vector<T*>& matches) const {
        for (const auto& component : _components)
            if (T* match = dynamic_cast<T*>(component.get())) matches.push_back(match);
    }

    Component& Attach(std::unique_ptr<Component> component);
    GameObject& Root();
    Owners& Siblings() const;
    std::unique_ptr<GameObject> TakeFromOwner();
    void MoveToRootOf(Scene& scene);
    /// Recomputes the active state of the subtree, and runs the callbacks that follow from it.
    void RefreshActive();
    void CollectActiveChanges(std::vector<Component*>& changed);

    std::string _name;
    std::string _tag;
    Transform _transform;
    Scene* _scene = nullptr;  // Of a root object.
    GameObject* _parent = nullptr;
    Owners _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _building = false;
    bool _dying = false;
};

/// Destroys the object, with its children and components, before this frame is drawn. An empty handle is ignored.
void Destroy(Handle<GameObject> object);
void Destroy(Handle<Component> component);
void DestroyImmediate(Handle<GameObject> object);
void DestroyImmediate(Handle<Component> component);

}  // namespace engine
