/*
 * Converts between an object's local placement and world space by recursion through its parents.
 * Nothing is cached, so a change to an ancestor shows in the next call, and each call costs as
 * many steps as the object is deep. A point is scaled, turned and then moved; the inverse undoes
 * this in the opposite order. The setters bring a world value into the parent's space and store it
 * in the local fields.
 */
#include "platform/engine/scene/Transform.h"

#include <cmath>

namespace engine {
namespace {

// An axis with divisor 0 gives 0 instead of infinity: (6, 4, 5) by (2, 0, 1) is (3, 0, 5).
glm::vec3 DivideOrZero(const glm::vec3& value, const glm::vec3& divisor) {
    glm::vec3 quotient(0);
    for (int axis = 0; axis < 3; ++axis)
        if (divisor[axis] != 0) quotient[axis] = value[axis] / divisor[axis];
    return quotient;
}

/// The rotation as it looks through the mirrors that the negative parts of `scale` are.
glm::quat Mirrored(const glm::quat& rotation, const glm::vec3& scale) {
    const auto sign = [](float value) { return value < 0 ? -1.0f : 1.0f; };
    // A mirror on one axis reverses turns about the other two. With scale (-1, 1, 1), x keeps its
    // sign while y and z flip, so 30 degrees about Z become -30. Applying it twice with the same
    // scale restores the rotation, which SetRotation relies on.
    return {rotation.w, rotation.x * sign(scale.y * scale.z), rotation.y * sign(scale.x * scale.z),
            rotation.z * sign(scale.x * scale.y)};
}

}  // namespace

glm::quat RotationZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}

float AngleZ(const glm::quat& rotation) {
    // Measures where the X axis ends up in the XY plane. A quarter turn takes it to (0, 1, 0),
    // which gives 90; a turn by 270 gives -90.
    const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(right.y, right.x));
}

glm::vec3 Transform::Position() const {
    return _parent ? _parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& position) {
    localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
}

glm::quat Transform::Rotation() const {
    return _parent ? _parent->Rotation() * Mirrored(localRotation, _parent->Scale()) : localRotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
    // Undoes Rotation() step by step: the inverse takes the parent's turn off the left, then
    // mirroring again cancels the mirror. Normalizing keeps rounding errors from building up over
    // repeated calls.
    localRotation =
        glm::normalize(_parent ? Mirrored(glm::inverse(_parent->Rotation()) * rotation, _parent->Scale()) : rotation);
}

glm::vec3 Transform::Scale() const {
    return _parent ? _parent->Scale() * localScale : localScale;
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    // The axis may have any length except zero.
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // An object at (2, 0, 0) turned by 90 degrees about Z through (1, 0, 0) has the offset (1, 0,
    // 0), which becomes (0, 1, 0), and lands at (1, 1, 0).
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    const glm::vec3 inParent = localPosition + localRotation * (localScale * point);
    return _parent ? _parent->TransformPoint(inParent) : inParent;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    const glm::vec3 inParent = _parent ? _parent->InverseTransformPoint(point) : point;
    return DivideOrZero(glm::inverse(localRotation) * (inParent - localPosition), localScale);
}

glm::mat4 Transform::LocalToWorld() const {
    glm::mat4 local = glm::mat4_cast(localRotation);
    // Scaling the columns of the rotation matrix applies the scale before the turn, as
    // TransformPoint does.
    for (int axis = 0; axis < 3; ++axis) local[axis] *= localScale[axis];
    local[3] = glm::vec4(localPosition, 1);
    return _parent ? _parent->LocalToWorld() * local : local;
}

void Transform::SetParent(const Transform* parent, bool keepWorldPlacement) {
    if (!keepWorldPlacement) {
        _parent = parent;
        return;
    }
    // The world placement has to be read while the old parent is still set, and written back after
    // the change, because getters and setters all go through _parent.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = Scale();
    _parent = parent;
    SetPosition(position);
    SetRotation(rotation);
    localScale = parent ? DivideOrZero(scale, parent->Scale()) : scale;
}

}  // namespace engine
