/*
 * Builds mappings of the plane from transforms and composes, inverts and applies them, each as a 2
 * by 2 matrix with columns x and y plus a shift.
 */
#include "platform/engine/render/Geometry.h"

#include "platform/engine/scene/Transform.h"

namespace engine {

Affine Affine::LocalToParent(const Transform& transform) {
    const glm::vec3& scale = transform.localScale;
    return {transform.localRotation * glm::vec3(scale.x, 0, 0), transform.localRotation * glm::vec3(0, scale.y, 0),
            transform.localPosition};
}

Affine Affine::LocalToWorld(const Transform& transform) {
    const glm::mat4 matrix = transform.LocalToWorld();
    return {matrix[0], matrix[1], matrix[3]};
}

Rect Affine::operator*(const Rect& rect) const {
    const glm::vec2 center = *this * rect.Center();
    // Half the size of the upright box: 4 by 2, turned a quarter, gives (0, 4) and (-2, 0), so
    // reach is (1, 2).
    const glm::vec2 reach = (glm::abs(x * rect.Width()) + glm::abs(y * rect.Height())) * 0.5f;
    return {center - reach, center + reach};
}

Affine Affine::operator*(const Affine& inner) const {
    // Its origin stays zero, so directions are turned and scaled but not shifted.
    const Affine linear{x, y};
    return {linear * inner.x, linear * inner.y, *this * inner.origin};
}

Affine Affine::Inverse() const {
    const float determinant = x.x * y.y - y.x * x.y;
    if (determinant == 0) return Scaling(0);
    const Affine linear{glm::vec2(y.y, -x.y) / determinant, glm::vec2(-y.x, x.x) / determinant};
    return {linear.x, linear.y, -(linear * origin)};
}

float Affine::MaxScale() const {
    return glm::max(glm::length(x), glm::length(y));
}

}  // namespace engine
