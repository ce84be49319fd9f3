#include "framework/utils/GameObjectPool.h"

#include "framework/logging/DebugLog.h"
#include "framework/utils/GameObjectExtensions.h"

namespace VeskEngineCore {
namespace {

using engine::GameObject;

const PoolableGameObject& PoolableOf(const GameObject& object) {
    const auto& poolable = GetRequiredComponent<PoolableGameObject>(object);
    Assertions::VerifyNotNullOrEmpty(poolable.PoolKey(), "UIPoolable pool-key");
    return poolable;
}

}  // namespace

GameObject& GameObjectPool::GetFromPoolOrInstantiate(const engine::Prefab& prefab, GameObject* parent) {
    if (!parent) DebugLog::LogWarning("No parent transform provided");

    Queue& queue = QueueOf(PoolableOf(prefab.Prototype()));
    GameObject* object = nullptr;
    if (queue.empty()) {
        object = &prefab.Instantiate(parent);
    } else {
        object = queue.front().Get();
        queue.pop_front();
        object->SetParent(parent, engine::KeepPlacement::Local);
    }
    object->SetActive(true);
    return *object;
}

void GameObjectPool::DisableAndAddToPool(GameObject& object) {
    const PoolableGameObject& poolable = PoolableOf(object);
    if (std::ranges::count(QueueOf(poolable), engine::Handle(object)) > 0) return;

    object.SetActive(false);
    object.SetParent(&DisabledViewsTransform());
    if (HasRoomFor(poolable))
        QueueOf(poolable).emplace_back(object);
    else
        engine::Destroy(object);
}

void GameObjectPool::Preload(const engine::Prefab& prefab, int count) {
    const PoolableGameObject& poolable = PoolableOf(prefab.Prototype());
    for (; count > 0 && HasRoomFor(poolable); --count) {
        GameObject& object = prefab.Instantiate(&DisabledViewsTransform());
        object.SetActive(false);
        QueueOf(poolable).emplace_back(object);
    }
}

void GameObjectPool::Clear() {
    _poolsByPrefabName.clear();
    DeleteChildGameObjects(_disabledViewsTransform);
}

GameObject& GameObjectPool::DisabledViewsTransform() {
    if (!_disabledViewsTransform) _disabledViewsTransform = GetGameObject().AddChild("DisabledItems");
    return *_disabledViewsTransform;
}

GameObjectPool::Queue& GameObjectPool::QueueOf(const PoolableGameObject& poolable) {
    Queue& queue = _poolsByPrefabName[poolable.PoolKey()];
    std::erase_if(queue, [](const auto& object) { return !object; });
    return queue;
}

bool GameObjectPool::HasRoomFor(const PoolableGameObject& poolable) {
    const int limit = std::min(poolable.MaxCount(), _maxObjectsPerPool.value_or(poolable.MaxCount()));
    return std::ssize(QueueOf(poolable)) < limit;
}

}  // namespace VeskEngineCore
