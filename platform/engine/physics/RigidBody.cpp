/*
 * Advances the object once per frame: first the turn, then the fall.
 */
#include "platform/engine/physics/RigidBody.h"

#include "platform/engine/Time.h"
#include "platform/engine/scene/Transform.h"

namespace engine {

void RigidBody::AddTorque(float torque) {
    angularVelocity += torque * kImpulseSeconds / momentOfInertia;
}

void RigidBody::Update() {
    const float step = Time::DeltaTime();
    Transform& transform = GetTransform();
    // Turning about a point other than the object's origin also shifts its position, so the next
    // statement reads the position afterwards.
    transform.RotateAround(transform.TransformPoint({centerOfMass, 0}), {0, 0, 1},
                           glm::degrees(angularVelocity * step));
    // The half step of gravity makes the path exact for constant gravity, provided that velocity
    // is still the old one here.
    transform.SetPosition(transform.Position() + glm::vec3((velocity + gravity * step * 0.5f) * step, 0));
    velocity += gravity * step;
}

}  // namespace engine
