// RigidBody: lets its object fall and tumble. It collides with nothing.
#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/scene/Component.h"

namespace engine {

class RigidBody : public Component {
public:
    /// How long a torque acts.
    static constexpr float kImpulseSeconds = 0.02f;

    /// About the Z axis; a positive one turns counter-clockwise.
    void AddTorque(float torque);

    glm::vec2 gravity{0, -9.81f};
    glm::vec2 velocity{0};
    /// In radians a second.
    float angularVelocity = 0;
    float momentOfInertia = 1;
    /// The point about which it turns, in the object's space.
    glm::vec2 centerOfMass{0};

protected:
    void Update() override;
};

}  // namespace engine
