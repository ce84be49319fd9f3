// GameObjectPool: keeps deactivated scene objects for reuse, in one bounded queue per pool key.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Prefab.h"

namespace VeskEngineCore {

/// Goes on the root of every template that is pooled. Templates with the same key share a queue.
class PoolableGameObject final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "VeskEngineCore.Utils.PoolableGameObject";
    static constexpr int kDefaultMaxCount = 5;

    explicit PoolableGameObject(std::string poolKey = {}, int maxCount = kDefaultMaxCount)
        : _poolKey(std::move(poolKey)), _maxCount(maxCount) {}

    const std::string& PoolKey() const { return _poolKey; }
    /// The most objects of this key to keep.
    int MaxCount() const { return _maxCount; }

private:
    std::string _poolKey;
    int _maxCount;
};

/// An object or template without a PoolableGameObject, or with an empty key, fails through Assertions.
class GameObjectPool final : public engine::Component {
public:
    /// Lowers the limit of every queue.
    void Configure(std::optional<int> maxObjectsPerPool) { _maxObjectsPerPool = maxObjectsPerPool; }

    /// An active object under `parent`: the one that has waited longest, or else a new one.
    engine::GameObject& GetFromPoolOrInstantiate(const engine::Prefab& prefab, engine::GameObject* parent);
    /// Destroys the object when its queue is full.
    void DisableAndAddToPool(engine::GameObject& object);
    /// Adds up to `count` new objects, as far as the queue has room.
    void Preload(const engine::Prefab& prefab, int count);
    /// Destroys the pooled objects, but not those that are in use.
    void Clear();

    /// The child that holds the pooled objects.
    engine::GameObject& DisabledViewsTransform();

private:
    using Queue = std::deque<engine::Handle<engine::GameObject>>;

    Queue& QueueOf(const PoolableGameObject& poolable);
    bool HasRoomFor(const PoolableGameObject& poolable);

    engine::Handle<engine::GameObject> _disabledViewsTransform;
    std::optional<int> _maxObjectsPerPool;
    std::map<std::string, Queue> _poolsByPrefabName;
};

}  // namespace VeskEngineCore
