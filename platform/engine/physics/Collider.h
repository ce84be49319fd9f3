// Colliders: the shape of an object in the world, for its size and for the pointer.
#pragma once

#include "platform/engine/render/Geometry.h"
#include "platform/engine/scene/Listed.h"

namespace engine {

/// Centred on its object. Both functions work in world space.
class Collider : public Listed<Collider> {
public:
    virtual Rect Bounds() const = 0;
    virtual bool Contains(glm::vec2 point) const = 0;
};

class CircleCollider : public Collider {
public:
    explicit CircleCollider(float radius) : _radius(radius) {}

    Rect Bounds() const override;
    bool Contains(glm::vec2 point) const override;

private:
    float _radius;
};

class BoxCollider : public Collider {
public:
    explicit BoxCollider(glm::vec2 size) : _box(Rect::Around(size)) {}

    Rect Bounds() const override;
    bool Contains(glm::vec2 point) const override;

private:
    Rect _box;
};

}  // namespace engine
