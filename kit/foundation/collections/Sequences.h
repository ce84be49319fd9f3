// Small operations on any sequence or map. An empty optional counts as an empty sequence.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <ranges>
#include <vector>

#include "base/values/OrderedMap.h"
#include "kit/foundation/values/Option.h"

namespace Qorva::CollectionsUtil {

int CountElements(const std::ranges::range auto& sequence) {
    return static_cast<int>(std::ranges::distance(sequence));
}

template <typename T>
int CountElements(const std::optional<T>& sequence) {
    return sequence ? CountElements(*sequence) : 0;
}

bool IsEmpty(const std::ranges::range auto& sequence) {
    return std::ranges::begin(sequence) == std::ranges::end(sequence);
}

template <typename T>
bool IsEmpty(const std::optional<T>& sequence) {
    return !sequence || IsEmpty(*sequence);
}

bool SequenceEqual(const auto& a, const auto& b) {
    return std::ranges::equal(a, b);
}

/// Whether two maps hold the same entries, in whatever order.
template <typename TKey, typename TValue, typename TLess>
bool SameContents(const base::OrderedMap<TKey, TValue, TLess>& a, const base::OrderedMap<TKey, TValue, TLess>& b) {
    return a.size() == b.size() && std::ranges::all_of(a, [&b](const auto& entry) {
               const TValue* other = b.Find(entry.first);
               return other && *other == entry.second;
           });
}

template <std::ranges::range TSequence>
auto ToArrayNoLinq(TSequence&& sequence) {
    std::vector<std::ranges::range_value_t<TSequence>> elements;
    std::ranges::copy(sequence, std::back_inserter(elements));
    return elements;
}

/// The first of the least elements. `comparison(a, b)` is below zero when a is less.
template <std::ranges::range TSequence>
auto MinNoLinq(const TSequence& sequence, const auto& comparison) {
    using Least = Option<std::ranges::range_value_t<TSequence>>;
    const auto isLess = [&](const auto& a, const auto& b) { return comparison(a, b) < 0; };
    const auto least = std::min_element(std::begin(sequence), std::end(sequence), isLess);
    return least == std::end(sequence) ? Least::None() : Least::Some(*least);
}

/// Throws base::ArgumentOutOfRangeException when the range reaches outside a list; any other sequence gives what it
/// has.
template <std::ranges::range TSequence>
auto GetRange(const TSequence& sequence, std::size_t index, std::size_t count) {
    if constexpr (std::ranges::random_access_range<TSequence>) {
        if (index > std::size(sequence) || count > std::size(sequence) - index)
            throw base::ArgumentOutOfRangeException("The range lies outside the list.");
    }
    return ToArrayNoLinq(sequence | std::views::drop(index) | std::views::take(count));
}

template <typename T>
std::array<T, 1> Yield(T value) {
    return {std::move(value)};
}

/// The same keys, compared by `TLess`, with `mapper(value)` under each.
template <typename TLess = std::less<>>
auto MapValues(const auto& source, const auto& mapper) {
    using Key = std::decay_t<decltype(std::begin(source)->first)>;
    base::OrderedMap<Key, std::decay_t<decltype(mapper(std::begin(source)->second))>, TLess> mapped;
    for (const auto& [key, value] : source) mapped.Set(key, mapper(value));
    return mapped;
}

/// A view through which the map cannot be changed. It is no copy: it shows the map's later changes, and must not
/// outlive the map.
template <typename TMap>
const TMap& AsReadOnly(const TMap& map) {
    return map;
}
/// The view of a temporary would outlive it.
template <typename TMap>
void AsReadOnly(const TMap&& map) = delete;

}  // namespace Qorva::CollectionsUtil
