// Transform: where a scene object is. X points right, Y up; angles are degrees, counter-clockwise.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// A turn about the Z axis, which is the one that stays in the plane of the screen.
glm::quat RotationZ(float degrees);
/// How far `rotation` turns about the Z axis, from -180 to 180.
float AngleZ(const glm::quat& rotation);

/// The fields are relative to the parent object; the functions work in world space.
class Transform {
public:
    Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    glm::vec3 localPosition{0};
    glm::quat localRotation{1, 0, 0, 0};
    glm::vec3 localScale{1};

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    /// Under a mirrored parent, a local turn shows as the opposite turn.
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    /// The product of the scales up to the root. Exact unless a turned object has an unevenly scaled parent.
    glm::vec3 Scale() const;

    /// Moves and turns the object as if it were fixed to that axis through `point`.
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);

    /// From this object's space to world space.
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    /// From world space to this object's space. An axis whose scale is 0 gives 0.
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    glm::mat4 LocalToWorld() const;

private:
    friend class GameObject;

    void SetParent(const Transform* parent, bool keepWorldPlacement);

    const Transform* _parent = nullptr;
};

}  // namespace engine
