// World: the engine's own record of the open scenes, and the one place that calls the components' callbacks.
// Code outside the engine goes through Scene.h and GameObject.h.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/scene/Scene.h"

namespace engine {

class World {
public:
    static World& Get();

    void OpenScene(const std::string& name, LoadSceneMode mode, const Scenes::Builder& builder);
    /// Holds a root object back until the scene that is being built is complete.
    void WakeWithScene(GameObject& root) { _unwoken.emplace_back(root); }
    std::vector<std::string> OpenSceneNames() const;
    /// Where a new root object goes.
    Scene& DefaultScene();
    Scene& KeptScene() { return _kept; }
    /// Scene by scene, with the objects kept across loads last.
    std::vector<GameObject*> Roots() const;
    /// The same, without a list of them. `visit` must not add or remove a root.
    template <typename F>
    void ForEachRoot(F&& visit) const {
        for (const auto& scene : _scenes)
            for (const auto& root : scene->_roots) visit(*root);
        for (const auto& root : _kept._roots) visit(*root);
    }

    /// Runs the callbacks that bring these components in line with their own and their objects' state.
    void Synchronize(const std::vector<Component*>& components);
    void Update();
    void LateUpdate();
    void NotifyPause(bool paused);
    RoutineScheduler& Routines() { return _routines; }

    void DestroyLater(std::function<void()> destruction) { _deferred.push_back(std::move(destruction)); }
    void DestroyTogether(std::vector<GameObject*> objects);
    void DestroyComponent(Component& component);
    /// Carries out the deferred destructions and frees what has been destroyed. Never from inside a callback.
    void CollectDestroyed();
    void DestroyEverything();

private:
    void SetLive(Component& component, bool live);
    void CallLive(void (Component::*callback)());
    void Retire(const std::vector<Component*>& components);
    void CloseScenes();
    void CloseScene(Scene& scene);

    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene _kept{"Kept across loads"};
    Scene* _underConstruction = nullptr;
    std::vector<Handle<GameObject>> _unwoken;
    std::vector<Component*> _live;  // In the order of enabling; a disabled component leaves a null until next frame.
    RoutineScheduler _routines;
    std::vector<std::function<void()>> _deferred;
    std::vector<std::unique_ptr<Object>> _graveyard;
};

}  // namespace engine
