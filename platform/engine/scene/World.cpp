/*
 * Opens and closes scenes, brings components to life and takes them down. Synchronize is the
 * centre: it compares each component with the state of its object and makes the Awake, OnEnable
 * and OnDisable calls that are due, for opening as well as for destroying. Update and LateUpdate
 * then go through the list of live components. Destroyed objects move from their owner to a
 * graveyard and stay in memory until CollectDestroyed, so a callback may destroy the very object
 * it runs on.
 */
#include "platform/engine/scene/World.h"

#include <algorithm>

#include "base/process/Global.h"
#include "platform/engine/Console.h"

namespace engine {
namespace {

template <typename T>
void AppendPointers(std::vector<T*>& pointers, const std::vector<std::unique_ptr<T>>& owners) {
    for (const auto& owner : owners) pointers.push_back(owner.get());
}

}  // namespace

World& World::Get() {
    return base::Global<World>();
}

void World::OpenScene(const std::string& name, LoadSceneMode mode, const Scenes::Builder& builder) {
    // Tested before any scene is closed, so a refused load changes nothing.
    if (_underConstruction) throw base::InvalidOperationException("A scene's builder cannot load another scene.");
    if (mode == LoadSceneMode::Single) CloseScenes();

    Scene& scene = *_scenes.emplace_back(std::make_unique<Scene>(name));
    _underConstruction = &scene;
    scene._building = true;
    // The exception is kept for later because the construction state must be reset, however the
    // builder ends, before the clean-up below runs any callbacks.
    std::exception_ptr failure;
    try {
        builder(scene);
    } catch (...) {
        failure = std::current_exception();
    }
    scene._building = false;
    _underConstruction = nullptr;

    const auto built = std::exchange(_unwoken, {});
    if (failure) {
        // CloseScene reaches only what is still at the root of the scene, so the built objects are
        // destroyed first, wherever the builder has moved them.
        for (const auto& object : built) DestroyImmediate(object);
        CloseScene(scene);
        std::rethrow_exception(failure);
    }
    // Collecting from all roots before a single call lets Synchronize finish its Awake pass over
    // the whole scene before its OnEnable pass.
    std::vector<Component*> waking;
    for (const auto& object : built) {
        if (!object) continue;
        object->_building = false;
        object->CollectActiveChanges(waking);
    }
    Synchronize(waking);
}

// Closes the newest scene first. The list is read anew each time, since callbacks of a closing
// scene may change it.
void World::CloseScenes() {
    while (!_scenes.empty()) CloseScene(*_scenes.back());
}

void World::CloseScene(Scene& scene) {
    // Out of the list first, so that an object which a destroy callback creates does not land in it.
    const auto position = std::ranges::find(_scenes, &scene, &std::unique_ptr<Scene>::get);
    // Keeps the scene alive until the end of this function; without it, `scene` would dangle after
    // the erase.
    const auto closing = std::move(*position);
    _scenes.erase(position);

    std::vector<GameObject*> roots;
    AppendPointers(roots, scene._roots);
    DestroyTogether(std::move(roots));
    // Whatever is left is in the middle of an outer destruction, and needs an owner until that is done.
    while (!scene._roots.empty()) scene._roots.front()->MoveToRootOf(_kept);
}

std::vector<std::string> World::OpenSceneNames() const {
    std::vector<std::string> names;
    for (const auto& scene : _scenes) names.push_back(scene->Name());
    return names;
}

Scene& World::DefaultScene() {
    if (_underConstruction) return *_underConstruction;
    // With no scene open, new roots join the objects kept across loads; otherwise they go to the
    // oldest open scene.
    return _scenes.empty() ? _kept : *_scenes.front();
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& scene : _scenes) AppendPointers(roots, scene->_roots);
    AppendPointers(roots, _kept._roots);
    return roots;
}

void World::Synchronize(const std::vector<Component*>& components) {
    // Any callback may change any of the components again, so the state is read anew before each call.
    const auto isActive = [](const Component& component) {
        return !component._dying && component._gameObject && component._gameObject->_activeInHierarchy;
    };
    std::vector<Component*> woken;
    for (Component* component : components) {
        // The flag is set only if the component is active, so an inactive one keeps its Awake for
        // the first time it becomes active. Awake runs once in a lifetime.
        if (!isActive(*component) || std::exchange(component->_awake, true)) continue;
        // An Awake may lead to a nested Synchronize. This mark keeps that call from enabling a
        // component before the outer pass has finished its Awake calls.
        woken.emplace_back(component)->_waking = true;
        RunLogged([&] { component->Awake(); });
    }
    for (Component* component : woken) component->_waking = false;

    for (Component* component : components) {
        // Only an inactive object or a destruction stops routines; a component that is merely
        // disabled keeps its own running.
        if (!isActive(*component)) _routines.StopAllOf(*component);
        if (component->_awake && !component->_waking) SetLive(*component, isActive(*component) && component->_enabled);
    }
}

void World::SetLive(Component& component, bool live) {
    // The flag changes before the callback, so a nested call for the same state returns here and
    // OnEnable and OnDisable alternate.
    if (std::exchange(component._live, live) == live) return;
    if (live) {
        component._liveIndex = _live.size();
        _live.push_back(&component);
        RunLogged([&] { component.OnEnable(); });
    } else {
        // The slot is emptied, not erased, because CallLive may be walking the list and the other
        // components' indexes must stay right.
        _live[component._liveIndex] = nullptr;
        RunLogged([&] { component.OnDisable(); });
    }
}

void World::Update() {
    // Runs before the pass, when closing gaps is possible: [A, null, C] becomes [A, C], and C's
    // index changes from 2 to 1.
    if (std::erase(_live, nullptr) > 0)
        for (std::size_t i = 0; i < _live.size(); ++i) _live[i]->_liveIndex = i;
    CallLive(&Component::Update);
}

void World::LateUpdate() {
    CallLive(&Component::LateUpdate);
}

void World::CallLive(void (Component::*callback)()) {
    // The size is read anew, so a component enabled by another's Start is started in this pass
    // too. As LateUpdate also comes through here, a component enabled during Update gets Start and
    // LateUpdate in the same frame, before its first Update.
    for (std::size_t i = 0; i < _live.size(); ++i)
        if (Component* component = _live[i]; component && !std::exchange(component->_started, true))
            RunLogged([&] { component->Start(); });

    // A component that is enabled during this pass waits for the next one.
    for (std::size_t i = 0, count = _live.size(); i < count; ++i)
        if (Component* component = _live[i]) RunLogged([&] { (component->*callback)(); });
}

void World::NotifyPause(bool paused) {
    std::vector<Component*> components;
    // The pointers are gathered first because callbacks may change the hierarchy. They stay valid,
    // as destroyed components are not freed before CollectDestroyed. Disabled components on active
    // objects are notified too.
    for (const GameObject* object : Scenes::ActiveObjects()) AppendPointers(components, object->_components);
    for (Component* component : components)
        if (!component->_dying) RunLogged([&] { component->OnApplicationPause(paused); });
}

void World::DestroyTogether(std::vector<GameObject*> objects) {
    // Skips what an outer destruction is already handling, so that nothing is taken from its owner
    // twice.
    std::erase_if(objects, [](const GameObject* object) { return object->_dying; });

    std::vector<Component*> components;
    for (const GameObject* top : objects) {
        for (GameObject* object : top->Subtree(IncludeInactive::Yes)) {
            // Everything is marked before the first callback runs, so each callback sees the whole
            // set as inactive, and destroying a part of it again has no effect.
            object->_dying = true;
            object->_activeInHierarchy = false;
            for (const auto& component : object->_components)
                if (!std::exchange(component->_dying, true)) components.push_back(component.get());
        }
    }
    Retire(components);

    for (GameObject* top : objects) {
        // The subtree is listed again because the callbacks in Retire may have changed it.
        for (GameObject* object : top->Subtree(IncludeInactive::Yes)) {
            object->MarkDestroyed();
            for (const auto& component : object->_components) component->MarkDestroyed();
        }
        _graveyard.push_back(top->TakeFromOwner());
    }
}

void World::DestroyComponent(Component& component) {
    if (std::exchange(component._dying, true)) return;
    // The component is still attached to its object during its last callbacks and leaves the list
    // of owners only afterwards.
    Retire({&component});
    component.MarkDestroyed();

    auto& owners = component._gameObject->_components;
    const auto position = std::ranges::find(owners, &component, &std::unique_ptr<Component>::get);
    _graveyard.push_back(std::move(*position));
    owners.erase(position);
}

void World::Retire(const std::vector<Component*>& components) {
    // The components are already marked as dying, which Synchronize treats as inactive: it stops
    // their routines and calls OnDisable on the live ones, before any OnDestroy here.
    Synchronize(components);
    for (Component* component : components) {
        // A component that never woke gets no OnDestroy, but its subscriptions are dropped all the
        // same.
        if (component->_awake) RunLogged([&] { component->OnDestroy(); });
        component->_subscriptions.clear();
    }
}

void World::CollectDestroyed() {
    // Destructions may defer others or fill the graveyard again, so this repeats until both are
    // empty. Each list is swapped out first, so that additions do not disturb the one in use.
    while (!_deferred.empty() || !_graveyard.empty()) {
        for (const auto& destruction : std::exchange(_deferred, {})) destruction();
        std::exchange(_graveyard, {});
    }
}

void World::DestroyEverything() {
    // The open scenes go first, since they use the services that are kept across loads. Those go one by one, oldest
    // first, so that a service still finds the objects that it created for itself.
    CloseScenes();
    // The body runs at least once, so the closed scenes' objects are freed even if nothing was
    // kept.
    do {
        if (!_kept._roots.empty()) DestroyTogether({_kept._roots.front().get()});
        CollectDestroyed();
    } while (!_kept._roots.empty());
}

}  // namespace engine
