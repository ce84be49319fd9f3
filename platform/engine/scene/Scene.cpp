/*
 * Keeps the builders of scenes by name and searches the objects of the open ones. Load finds a
 * builder and hands it to World, which runs it on a new scene; the builder then fills that scene
 * through AddObject. The searches start from World's roots and walk down through active objects
 * only.
 */
#include "platform/engine/scene/Scene.h"

#include <map>

#include "base/process/Global.h"
#include "platform/engine/scene/World.h"

namespace engine {
namespace {

struct SceneCatalog {
    std::map<std::string, Scenes::Builder> builders;
};

}  // namespace

GameObject& Scene::AddObject(std::string name) {
    GameObject& object = *_roots.emplace_back(new GameObject(std::move(name)));
    object._scene = this;
    object._building = _building;
    // A root of a scene under construction counts as inactive, and World::OpenScene wakes it after
    // the builder has returned.
    object._activeInHierarchy = !_building;
    if (_building) World::Get().WakeWithScene(object);
    return object;
}

void Scenes::Register(std::string name, Builder builder) {
    base::Global<SceneCatalog>().builders[std::move(name)] = std::move(builder);
}

void Scenes::Load(const std::string& name, LoadSceneMode mode) {
    const auto& builders = base::Global<SceneCatalog>().builders;
    const auto builder = builders.find(name);
    if (builder == builders.end()) throw base::ArgumentException("There is no scene named '" + name + "'.");
    World::Get().OpenScene(name, mode, builder->second);
}

std::optional<base::Task<>> Scenes::LoadAsync(const std::string& name, LoadSceneMode mode) {
    // An unknown name is reported at the request instead of failing inside the task. Load looks
    // the builder up again in the next frame, so it uses the one registered by then.
    if (!base::Global<SceneCatalog>().builders.contains(name)) return std::nullopt;
    return MainThread::NextFrame([name, mode] { Load(name, mode); });
}

std::vector<std::string> Scenes::OpenSceneNames() {
    return World::Get().OpenSceneNames();
}

namespace {

/// Into `objects`, every active object that `keep` keeps, in the order of ActiveObjects(), with no list of its own.
template <typename Keep>
void CollectActive(std::vector<GameObject*>& objects, Keep keep) {
    // The lambda receives itself as an argument in order to recurse. A parent comes before its
    // children, and an inactive child cuts off everything below it: for A with children B and D,
    // where an inactive B holds C, the result is A, D.
    const auto visit = [&](const auto& self, GameObject& object) -> void {
        if (keep(object)) objects.push_back(&object);
        for (int child = 0; child < object.ChildCount(); ++child)
            if (GameObject& next = object.Child(child); next.IsActiveSelf()) self(self, next);
    };
    World::Get().ForEachRoot([&](GameObject& root) {
        // Roots are tested by their state in the hierarchy, which is false while their scene is
        // being built, so a half-built scene is not searched. Below an active root, each child's
        // own flag is enough.
        if (root.IsActiveInHierarchy()) visit(visit, root);
    });
}

}  // namespace

std::vector<GameObject*> Scenes::ActiveObjects() {
    std::vector<GameObject*> objects;
    CollectActive(objects, [](const GameObject&) { return true; });
    return objects;
}

GameObject* Scenes::FindObject(std::string_view name) {
    for (GameObject* object : ActiveObjects())
        if (object->Name() == name) return object;
    return nullptr;
}

std::vector<GameObject*> Scenes::FindObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> objects;
    FindObjectsWithTag(tag, objects);
    return objects;
}

void Scenes::FindObjectsWithTag(std::string_view tag, std::vector<GameObject*>& objects) {
    objects.clear();
    CollectActive(objects, [tag](const GameObject& object) { return object.Tag() == tag; });
}

}  // namespace engine
