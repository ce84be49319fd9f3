// DataObject: a base for service records, with what their comparisons need.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

#include "base/values/OrderedMap.h"

namespace Qorva {

class DataObject {
public:
    /// Unlike "==" of the maps, it disregards the order.
    template <typename TKey, typename TValue>
    static bool DictionaryEqual(const base::OrderedMap<TKey, TValue>& a, const base::OrderedMap<TKey, TValue>& b) {
        return a.size() == b.size() && std::ranges::all_of(a, [&](const auto& entry) {
                   const TValue* other = b.Find(entry.first);
                   return other && *other == entry.second;
               });
    }

    template <typename TEqual = std::equal_to<>>
    static bool SequenceEqual(const auto& a, const auto& b, TEqual equal = {}) {
        return std::ranges::equal(a, b, equal);
    }

    /// To the left.
    static std::int32_t RotateBits(std::int32_t value, int count) {
        return static_cast<std::int32_t>(std::rotl(static_cast<std::uint32_t>(value), count));
    }

protected:
    ~DataObject() = default;
};

}  // namespace Qorva
