// Comparing floats with a tolerance.
#pragma once

#include <algorithm>
#include <glm/fwd.hpp>

namespace VeskEngineCore {

inline constexpr float kEpsilon = 0.0001f;

constexpr float Abs(float f) {
    return f < 0 ? -f : f;
}

constexpr bool AreFloatsEqual(float a, float b, float epsilon = kEpsilon) {
    return Abs(a - b) <= epsilon;
}

constexpr bool IsZero(float a, float epsilon = kEpsilon) {
    return AreFloatsEqual(a, 0, epsilon);
}

constexpr bool LessThanEqualToZero(float a, float epsilon = kEpsilon) {
    return a < 0 || IsZero(a, epsilon);
}

constexpr bool GreaterThanEqualToZero(float a, float epsilon = kEpsilon) {
    return a > 0 || IsZero(a, epsilon);
}

template <glm::length_t N>
bool AreVectorsEqual(const glm::vec<N, float>& a, const glm::vec<N, float>& b, float epsilon = kEpsilon) {
    for (glm::length_t axis = 0; axis < N; ++axis)
        if (!AreFloatsEqual(a[axis], b[axis], epsilon)) return false;
    return true;
}

/// Zero counts as positive.
constexpr int Sign(float f) {
    return GreaterThanEqualToZero(f) ? 1 : -1;
}

/// Of two values with one sign, the one farther from zero; otherwise the larger.
constexpr float SignedMax(float a, float b) {
    if (Sign(a) != Sign(b)) return std::max(a, b);
    return Abs(a) >= Abs(b) ? a : b;
}

/// Of two values with one sign, the one nearer to zero; otherwise the smaller.
constexpr float SignedMin(float a, float b) {
    if (Sign(a) != Sign(b)) return std::min(a, b);
    return Abs(a) < Abs(b) ? a : b;
}

}  // namespace VeskEngineCore
