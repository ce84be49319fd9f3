// KeyValueList: pairs in the order they were added. A key may occur more than once.
#pragma once

#include <utility>
#include <vector>

namespace Qorva {

template <typename TKey, typename TValue>
class KeyValueList : public std::vector<std::pair<TKey, TValue>> {
public:
    using std::vector<std::pair<TKey, TValue>>::vector;

    void Add(TKey key, TValue value) { this->emplace_back(std::move(key), std::move(value)); }
};

}  // namespace Qorva
