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
    if (!base::Global<SceneCatalog>().builders.contains(name)) return std::nullopt;
    return MainThread::NextFrame([name, mode] { Load(name, mode); });
}

std::vector<std::string> Scenes::OpenSceneNames() {
    return World::Get().OpenSceneNames();
}

std::vector<GameObject*> Scenes::ActiveObjects() {
    std::vector<GameObject*> objects;
    for (const GameObject* root : World::Get().Roots()) {
        if (!root->IsActiveInHierarchy()) continue;
        const auto subtree = root->Subtree(IncludeInactive::No);
        objects.insert(objects.end(), subtree.begin(), subtree.end());
    }
    return objects;
}

GameObject* Scenes::FindObject(std::string_view name) {
    for (GameObject* object : ActiveObjects())
        if (object->Name() == name) return object;
    return nullptr;
}

std::vector<GameObject*> Scenes::FindObjectsWithTag(std::string_view tag) {
    auto objects = ActiveObjects();
    std::erase_if(objects, [tag](const GameObject* object) { return object->Tag() != tag; });
    return objects;
}

}  // namespace engine
