// MemoizeCache: remembers the value that was generated for each key.
#pragma once

#include <functional>
#include <map>

#include "framework/utils/Collections.h"

namespace VeskEngineCore {

template <typename T, typename V>
class MemoizeCache {
public:
    using GenerateFunc = std::function<V(const T&)>;

    /// Without a function, a missing key gives the default value and stays missing.
    V GetOrGenerate(const T& key, const GenerateFunc& generateFunc) {
        if (_cache.contains(key) || !generateFunc) return GetOrDefault(key);
        return GetOrAdd(_cache, key, generateFunc(key));
    }

    V GetOrDefault(const T& key) const { return VeskEngineCore::GetOrDefault(_cache, key); }
    void Clear() { _cache.clear(); }

private:
    std::map<T, V> _cache;
};

}  // namespace VeskEngineCore
