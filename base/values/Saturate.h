// Arithmetic that stops at the ends of an integer type instead of overflowing.
#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <utility>

namespace base {

/// Cuts off a fraction. Not-a-number gives zero.
template <std::integral TTo, typename TFrom>
constexpr TTo SaturatingCast(TFrom value) {
    using Limits = std::numeric_limits<TTo>;
    if constexpr (std::floating_point<TFrom>) {
        if (std::isnan(value)) return 0;
        if (value <= static_cast<TFrom>(Limits::min())) return Limits::min();
        if (value >= static_cast<TFrom>(Limits::max())) return Limits::max();
    } else {
        if (std::cmp_less(value, Limits::min())) return Limits::min();
        if (std::cmp_greater(value, Limits::max())) return Limits::max();
    }
    return static_cast<TTo>(value);
}

template <std::signed_integral T>
constexpr T SaturatingAdd(T a, T b) {
    using Limits = std::numeric_limits<T>;
    if (b > 0 && a > Limits::max() - b) return Limits::max();
    if (b < 0 && a < Limits::min() - b) return Limits::min();
    return a + b;
}

}  // namespace base
