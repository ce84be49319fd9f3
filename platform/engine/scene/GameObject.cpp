/*
 * Keeps the tree of scene objects, in which a parent owns its children and a scene owns its roots,
 * and an object moves between them as a unique_ptr. A change of activity is first worked out for
 * the whole subtree and then given to the World as one batch, so callbacks do not meet a
 * half-updated tree. Destruction also goes through the World, at once or later.
 */
#include "platform/engine/scene/GameObject.h"

#include <algorithm>

#include "platform/engine/scene/World.h"

namespace engine {

GameObject& GameObject::Create(std::string name) {
    return World::Get().DefaultScene().AddObject(std::move(name));
}

GameObject& GameObject::AddChild(std::string name) {
    // A new child has no components yet, so copying the parent's active state is enough and no
    // callbacks are due.
    GameObject& child = *_children.emplace_back(new GameObject(std::move(name)));
    child._parent = this;
    child._transform.SetParent(&_transform, false);
    child._activeInHierarchy = _activeInHierarchy;
    return child;
}

void GameObject::SetActive(bool active) {
    if (std::exchange(_activeSelf, active) != active) RefreshActive();
}

void GameObject::SetParent(GameObject* parent, KeepPlacement keep) {
    // Naming the present parent changes nothing, not even the place among the siblings.
    if (parent == _parent || _dying) return;
    if (parent && parent->_dying) throw base::ArgumentException("The parent of '" + _name + "' has been destroyed.");
    // The walk starts at the new parent itself, so it also catches `parent == this`. It comes
    // before the first change, so a throw leaves the tree as it was.
    for (const GameObject* ancestor = parent; ancestor; ancestor = ancestor->_parent)
        if (ancestor == this) throw base::ArgumentException("'" + _name + "' cannot be put below itself.");

    _transform.SetParent(parent ? &parent->_transform : nullptr, keep == KeepPlacement::World);
    if (parent) {
        auto self = TakeFromOwner();
        parent->_children.push_back(std::move(self));
        // Set only now, because TakeFromOwner() clears it.
        _parent = parent;
    } else {
        // Root() is found while the old parent is still linked, so the object stays in the scene
        // that it was in.
        MoveToRootOf(*Root()._scene);
    }
    RefreshActive();
}

std::vector<Handle<GameObject>> GameObject::Children() const {
    std::vector<Handle<GameObject>> children;
    for (const auto& child : _children) children.emplace_back(*child);
    return children;
}

GameObject* GameObject::FindChild(std::string_view path) const {
    // "Arm/Hand" gives the name "Arm", and the search goes on below that child with "Hand".
    // Without a slash the name is the whole path, which ends the recursion. Of several children
    // with one name, only the first is searched.
    const auto name = path.substr(0, path.find('/'));
    const auto child = std::ranges::find(_children, name, &GameObject::_name);
    if (child == _children.end()) return nullptr;
    return name.size() == path.size() ? child->get() : (*child)->FindChild(path.substr(name.size() + 1));
}

int GameObject::SiblingIndex() const {
    const Owners& siblings = Siblings();
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<GameObject>::get) - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
    Owners& siblings = Siblings();
    const auto from = siblings.begin() + SiblingIndex();
    const auto to = siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    // With A B C D, moving B to index 3 rotates the last three to give A C D B; moving D to index
    // 1 gives A D B C. The others keep their order.
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
}

void GameObject::KeepAcrossLoads() {
    Scene& kept = World::Get().KeptScene();
    if (GameObject& root = Root(); !root._dying && root._scene != &kept) root.MoveToRootOf(kept);
}

std::vector<GameObject*> GameObject::Subtree(IncludeInactive inactive) const {
    std::vector<GameObject*> subtree;
    // A stack replaces recursion. Children are pushed last to first so that the first is popped
    // next: A with children B and C, and D below B, gives A B D C. This object is included even
    // when it is inactive itself.
    std::vector<GameObject*> pending = {const_cast<GameObject*>(this)};
    while (!pending.empty()) {
        const Owners& children = subtree.emplace_back(pending.back())->_children;
        pending.pop_back();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            if ((*child)->_activeSelf || inactive == IncludeInactive::Yes) pending.push_back(child->get());
    }
    return subtree;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *_components.emplace_back(std::move(component));
    // Must be set before Synchronize(), whose callbacks may ask for the object.
    attached._gameObject = this;
    if (_activeInHierarchy) World::Get().Synchronize({&attached});
    return attached;
}

GameObject& GameObject::Root() {
    return _parent ? _parent->Root() : *this;
}

GameObject::Owners& GameObject::Siblings() const {
    if (!_parent && !_scene) throw base::InvalidOperationException("'" + _name + "' is in no scene.");
    return _parent ? _parent->_children : _scene->_roots;
}

std::unique_ptr<GameObject> GameObject::TakeFromOwner() {
    Owners& siblings = Siblings();
    const auto position = siblings.begin() + SiblingIndex();
    // The caller now owns the object, and letting the result go would destroy it.
    auto self = std::move(*position);
    siblings.erase(position);
    _parent = nullptr;
    _scene = nullptr;
    return self;
}

void GameObject::MoveToRootOf(Scene& scene) {
    auto self = TakeFromOwner();
    scene._roots.push_back(std::move(self));
    _scene = &scene;
}

void GameObject::RefreshActive() {
    std::vector<Component*> changed;
    CollectActiveChanges(changed);
    World::Get().Synchronize(changed);
}

void GameObject::CollectActiveChanges(std::vector<Component*>& changed) {
    // The parent's flag is read here, so a parent must be updated before its children.
    const bool active = _activeSelf && !_building && !_dying && (!_parent || _parent->_activeInHierarchy);
    // Without a change here, nothing below can change either, so the walk stops.
    if (std::exchange(_activeInHierarchy, active) == active) return;
    AppendComponents(changed);
    for (const auto& child : _children) child->CollectActiveChanges(changed);
}

void Destroy(Handle<GameObject> object) {
    // The handle is tested again when the call runs, so an object destroyed in the meantime is
    // passed over.
    World::Get().DestroyLater([object] { DestroyImmediate(object); });
}

void Destroy(Handle<Component> component) {
    World::Get().DestroyLater([component] { DestroyImmediate(component); });
}

void DestroyImmediate(Handle<GameObject> object) {
    if (object) World::Get().DestroyTogether({object.Get()});
}

void DestroyImmediate(Handle<Component> component) {
    if (component) World::Get().DestroyComponent(*component);
}

}  // namespace engine
