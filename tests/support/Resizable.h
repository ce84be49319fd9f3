// Resizable<T>: a list that can be made longer or shorter. What a handler is handed and is read back by position once
// it returns must not be.
#pragma once

#include <ranges>

namespace test {

template <typename T>
concept Resizable = requires(T items, std::ranges::range_value_t<T> item) {
    items.push_back(item);
}
|| requires(T items) {
    items.pop_back();
};

}  // namespace test
