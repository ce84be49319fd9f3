// Small operations on lists and maps.
#pragma once

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "framework/utils/TimeUtils.h"
#include "platform/engine/Random.h"

namespace VeskEngineCore {

/// Null for an empty list.
auto* First(auto& list) {
    return list.empty() ? nullptr : &list.front();
}

/// Null for an empty list.
auto* Last(auto& list) {
    return list.empty() ? nullptr : &list.back();
}

bool CheckIndexBounds(const auto& collection, int index) {
    return index >= 0 && index < std::ssize(collection);
}

/// Fills `array` from its start until either runs out.
void ToArrayNonAlloc(const auto& collection, auto& array) {
    std::copy_n(std::begin(collection), std::min(std::ssize(collection), std::ssize(array)), std::begin(array));
}

/// A shuffled copy. Reseeds the game's one random generator with the time.
template <typename T>
std::vector<T> Randomize(std::vector<T> list) {
    constexpr int kSwapsPerElement = 10;
    engine::Random::Seed(TimeUtils::GetSecondsSinceEpoch());
    const int count = static_cast<int>(list.size());
    for (int swaps = kSwapsPerElement * count; swaps > 0; --swaps) {
        const int first = engine::Random::Range(0, count);
        const int second = engine::Random::Range(0, count);
        std::swap(list[first], list[second]);
    }
    return list;
}

template <typename TMap>
typename TMap::mapped_type GetOrDefault(const TMap& map, const auto& key) {
    const auto entry = map.find(key);
    return entry == map.end() ? typename TMap::mapped_type() : entry->second;
}

/// What the map holds for the key: `value`, unless there was one already.
template <typename TMap>
typename TMap::mapped_type& GetOrAdd(TMap& map, const typename TMap::key_type& key, typename TMap::mapped_type value) {
    return map.try_emplace(key, std::move(value)).first->second;
}

}  // namespace VeskEngineCore
