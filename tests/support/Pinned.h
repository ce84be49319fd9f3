// Pinned<T>: an object of T can be neither copied nor moved. An object that hands out shared_ptrs to itself must be
// pinned, as a copy would belong to no shared_ptr.
#pragma once

#include <type_traits>

namespace test {

template <typename T>
concept Pinned = !std::is_copy_constructible_v<T> && !std::is_move_constructible_v<T> &&
                 !std::is_copy_assignable_v<T> && !std::is_move_assignable_v<T>;

}  // namespace test
