// OrderedMap: a map that is walked in the order its keys were first added.
#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "base/errors/Exception.h"

namespace base {

/// Lookups are binary searches. Adding and removing invalidate pointers and iterators. `TLess` decides which keys are
/// the same; a key must not be changed through an iterator.
template <typename TKey, typename TValue, typename TLess = std::less<>>
class OrderedMap {
public:
    using value_type = std::pair<TKey, TValue>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) Set(key, value);
    }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    bool Contains(const auto& key) const { return Matches(LowerBound(key), key); }

    /// Null when the key is missing.
    const TValue* Find(const auto& key) const {
        const auto slot = LowerBound(key);
        return Matches(slot, key) ? &_entries[*slot].second : nullptr;
    }
    TValue* Find(const auto& key) { return const_cast<TValue*>(std::as_const(*this).Find(key)); }

    /// Throws KeyNotFoundException when the key is missing.
    const TValue& At(const auto& key) const {
        if (const TValue* value = Find(key)) return *value;
        throw KeyNotFoundException("The given key was not present in the dictionary.");
    }

    /// Adds a default value when the key is missing.
    TValue& operator[](TKey key) {
        const auto slot = LowerBound(key);
        return Matches(slot, key) ? _entries[*slot].second : Insert(slot, std::move(key), TValue());
    }

    /// A key that is there already keeps its place.
    void Set(TKey key, TValue value) {
        const auto slot = LowerBound(key);
        if (Matches(slot, key))
            _entries[*slot].second = std::move(value);
        else
            Insert(slot, std::move(key), std::move(value));
    }

    /// False, and no change, when the key is there already.
    bool TryAdd(TKey key, TValue value) {
        const auto slot = LowerBound(key);
        if (Matches(slot, key)) return false;
        Insert(slot, std::move(key), std::move(value));
        return true;
    }

    bool Remove(const auto& key) {
        const auto slot = LowerBound(key);
        if (!Matches(slot, key)) return false;
        const std::size_t removed = *slot;
        _sorted.erase(slot);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(removed));
        for (std::size_t& position : _sorted)
            if (position > removed) --position;
        return true;
    }

    void Clear() { *this = {}; }

    /// The order counts.
    bool operator==(const OrderedMap& other) const { return _entries == other._entries; }

private:
    using Slot = std::vector<std::size_t>::const_iterator;

    Slot LowerBound(const auto& key) const {
        return std::partition_point(_sorted.begin(), _sorted.end(),
                                    [&](std::size_t position) { return TLess()(_entries[position].first, key); });
    }

    bool Matches(Slot slot, const auto& key) const {
        return slot != _sorted.end() && !TLess()(key, _entries[*slot].first);
    }

    TValue& Insert(Slot slot, TKey key, TValue value) {
        _entries.emplace_back(std::move(key), std::move(value));
        _sorted.insert(slot, _entries.size() - 1);
        return _entries.back().second;
    }

    std::vector<value_type> _entries;
    std::vector<std::size_t> _sorted;  // Positions in _entries, in key order.
};

}  // namespace base
