/*
 * Derives each shape's world-space bounds and hit test from its object's transform at every call,
 * so nothing is stored that could go stale.
 */
#include "platform/engine/physics/Collider.h"

#include "platform/engine/scene/Transform.h"

namespace engine {

Rect CircleCollider::Bounds() const {
    const Affine toWorld = Affine::LocalToWorld(GetTransform());
    // Under uneven scaling the shape stays a circle, sized by the larger scale.
    const float radius = _radius * toWorld.MaxScale();
    return {toWorld.origin - radius, toWorld.origin + radius};
}

bool CircleCollider::Contains(glm::vec2 point) const {
    const Rect bounds = Bounds();
    return glm::distance(point, bounds.Center()) <= bounds.Width() / 2;
}

Rect BoxCollider::Bounds() const {
    return Affine::LocalToWorld(GetTransform()) * _box;
}

bool BoxCollider::Contains(glm::vec2 point) const {
    return Bounds().Contains(point) && _box.Contains(GetTransform().InverseTransformPoint({point, 0}));
}

}  // namespace engine
