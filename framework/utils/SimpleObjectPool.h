// SimpleObjectPool: keeps spare objects for reuse, in one queue per key.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>

#include "platform/engine/scene/GameObject.h"

namespace VeskEngineCore {

template <typename T>
class SimpleObjectPool {
public:
    /// A limit below 1 is no limit.
    explicit SimpleObjectPool(std::optional<int> maxItemsPerKey = {})
        : _maxItemsPerKey(maxItemsPerKey > 0 ? maxItemsPerKey : std::nullopt) {}

    /// Drops the object when the key's queue is full. A scene object is deactivated either way.
    void AddToPool(const std::string& key, T object) {
        if constexpr (std::is_same_v<T, engine::Handle<engine::GameObject>>) object->SetActive(false);
        auto& queue = _pool[key];
        if (!_maxItemsPerKey || std::ssize(queue) < *_maxItemsPerKey) queue.push_back(std::move(object));
    }

    /// The object that has waited longest, if there is one.
    std::optional<T> GetFromPool(const std::string& key) {
        const auto entry = _pool.find(key);
        if (entry == _pool.end()) return std::nullopt;

        auto& queue = entry->second;
        T object = std::move(queue.front());
        queue.pop_front();
        if (queue.empty()) _pool.erase(entry);
        return object;
    }

private:
    std::map<std::string, std::deque<T>> _pool;  // No queue is empty.
    std::optional<int> _maxItemsPerKey;
};

}  // namespace VeskEngineCore
