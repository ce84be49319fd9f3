/*
 * Loads prefabs by path and instantiates them, either within the call or through a routine that
 * checks the request once a frame. The asynchronous instantiation is built on the asynchronous
 * load and adds a check of the parent.
 */
#include "framework/services/PrefabLoader.h"

#include "framework/logging/Assertions.h"
#include "framework/logging/DebugLog.h"
#include "platform/engine/scene/Resources.h"

namespace VeskEngineCore {
namespace {

using engine::GameObject;
using engine::Prefab;

// Takes its arguments by value, since the routine runs on after the caller's strings are gone.
base::Routine Load(std::string path, std::function<void(const Prefab&)> callback) {
    const auto request = engine::Resources::LoadPrefabAsync(path);
    while (!request.IsDone()) co_yield base::NextFrame();

    // Verified before the callback, which therefore never receives an empty prefab.
    Assertions::Verify(static_cast<bool>(request.Result()), "Resource at path (" + path + ") should not be null");
    if (callback) callback(request.Result());
}

}  // namespace

Prefab PrefabLoader::LoadPrefabSynchronous(const std::string& path) const {
    return engine::Resources::LoadPrefab(path);
}

engine::Handle<GameObject> PrefabLoader::InstantiateSynchronous(const std::string& path, GameObject* parent) const {
    if (const Prefab prefab = LoadPrefabSynchronous(path)) return prefab.Instantiate(parent);
    DebugLog::LogError("Failed to load prefab at path: " + path);
    return nullptr;
}

void PrefabLoader::LoadPrefabAsync(std::string path, std::function<void(const Prefab&)> callback) {
    StartRoutine(Load(std::move(path), std::move(callback)));
}

void PrefabLoader::InstantiateAsynchronous(std::string path, GameObject* parent,
                                           std::function<void(GameObject&)> callback) {
    // A null parent asks for an object without a parent, but the handle of a destroyed parent
    // tests false as well. isRoot, noted at the time of the call, tells the two apart.
    LoadPrefabAsync(std::move(path), [isRoot = !parent, parent = engine::Handle(parent),
                                      callback = std::move(callback)](const Prefab& prefab) {
        if (!isRoot && !parent) return;
        GameObject& object = prefab.Instantiate(parent.Get());
        if (callback) callback(object);
    });
}

}  // namespace VeskEngineCore
