// Rectangles and mappings in the plane. Y points up.
#pragma once

#include <array>
#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

class Transform;

/// Distances inwards from the four sides of a rectangle.
struct Edges {
    float left = 0, top = 0, right = 0, bottom = 0;

    static constexpr Edges All(float distance) { return {distance, distance, distance, distance}; }
    static constexpr Edges Of(float sides, float ends) { return {sides, ends, sides, ends}; }
    bool operator==(const Edges&) const = default;
};

struct Rect {
    glm::vec2 min{0};
    glm::vec2 max{0};

    /// The rectangle of that size whose `pivot`, given as fractions of the size, lies at the origin.
    static Rect Around(glm::vec2 size, glm::vec2 pivot = glm::vec2(0.5f)) {
        return {-pivot * size, size - pivot * size};
    }

    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    /// (0, 0) is the bottom left corner and (1, 1) the top right.
    glm::vec2 PointAt(glm::vec2 fraction) const { return min + Size() * fraction; }
    /// Bottom left, top left, top right, bottom right.
    std::array<glm::vec2, 4> Corners() const { return {{min, {min.x, max.y}, max, {max.x, min.y}}}; }

    /// The edges count as inside.
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    bool IsEmpty() const { return !(max.x > min.x && max.y > min.y); }
    Rect Intersection(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    Rect Inset(const Edges& by) const {
        return {min + glm::vec2(by.left, by.bottom), max - glm::vec2(by.right, by.top)};
    }
    bool operator==(const Rect&) const = default;
};

/// A mapping that keeps lines straight, given by where it takes the two unit vectors and the origin.
struct Affine {
    glm::vec2 x{1, 0};
    glm::vec2 y{0, 1};
    glm::vec2 origin{0};

    bool operator==(const Affine&) const = default;

    static Affine Scaling(float scale, glm::vec2 origin = {}) { return {{scale, 0}, {0, scale}, origin}; }
    static Affine LocalToParent(const Transform& transform);
    static Affine LocalToWorld(const Transform& transform);

    glm::vec2 operator*(glm::vec2 point) const { return origin + x * point.x + y * point.y; }
    /// The smallest upright rectangle around the image of `rect`.
    Rect operator*(const Rect& rect) const;
    /// `inner` first, then this.
    Affine operator*(const Affine& inner) const;
    /// Of a mapping that flattens the plane, one that takes every point to the origin.
    Affine Inverse() const;
    /// How much it enlarges the axis that it enlarges most.
    float MaxScale() const;
    /// Neither turned nor mirrored.
    bool IsUpright() const { return x.y == 0 && y.x == 0 && x.x > 0 && y.y > 0; }
};

}  // namespace engine
