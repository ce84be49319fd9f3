// AutoCache: values that are computed when they are first asked for.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace Qorva {

/// Once its capacity is used up, further values are computed on every request. Usable from any thread; the load
/// function runs under the cache's lock, and uses up a place even when it throws.
template <typename TKey, typename TValue>
class AutoCache {
public:
    AutoCache(std::function<TValue(const TKey&)> load, int capacity) : _load(std::move(load)), _capacity(capacity) {}

    int Capacity() const { return _capacity; }

    TValue GetOrCache(const TKey& key) {
        const std::lock_guard lock(_mutex);
        if (const auto found = _cache.find(key); found != _cache.end()) return found->second;
        if (_used >= _capacity) return _load(key);
        ++_used;
        return _cache.emplace(key, _load(key)).first->second;
    }
    TValue operator[](const TKey& key) { return GetOrCache(key); }

    std::vector<TKey> Keys() const { return Column<TKey, 0>(); }
    std::vector<TValue> Values() const { return Column<TValue, 1>(); }

    void Flush() {
        const std::lock_guard lock(_mutex);
        _cache.clear();
        _used = 0;
    }

private:
    template <typename T, std::size_t Index>
    std::vector<T> Column() const {
        const std::lock_guard lock(_mutex);
        std::vector<T> column;
        for (const auto& entry : _cache) column.push_back(std::get<Index>(entry));
        return column;
    }

    const std::function<TValue(const TKey&)> _load;
    const int _capacity;
    mutable std::recursive_mutex _mutex;
    std::map<TKey, TValue> _cache;
    int _used = 0;
};

}  // namespace Qorva
