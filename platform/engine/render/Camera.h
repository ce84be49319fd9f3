// The orthographic camera, and the rig that moves it between virtual cameras.
#pragma once

#include <optional>

#include "platform/engine/render/Color.h"
#include "platform/engine/render/Geometry.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Listed.h"

namespace engine {

/// It looks at its object's position, and does not turn.
class Camera : public Listed<Camera> {
public:
    /// The one through which the world is drawn: the last enabled camera that `showsWorld`. Null when there is none.
    static Camera* Main();

    Affine WorldToScreen() const;
    glm::vec2 WorldToScreenPoint(glm::vec2 point) const { return WorldToScreen() * point; }
    glm::vec2 ScreenToWorldPoint(glm::vec2 point) const { return WorldToScreen().Inverse() * point; }
    /// The part of the world that is on the screen.
    Rect View() const;

    /// Half the height that it sees, in world units.
    float orthographicSize = 5;
    Color backgroundColor = kBlack;
    bool showsWorld = true;
};

/// A place from which the rig's camera can look.
class VirtualCamera : public Listed<VirtualCamera> {
public:
    int priority = 0;
    float orthographicSize = 5;
    /// When set, this object stays at the target's position plus the offset.
    Handle<GameObject> follow;
    glm::vec2 followOffset{0};
    /// The seconds in which it closes about two thirds of the distance to there while it is in use.
    float followLag = 0;
    /// How long the view stays where it is when another camera takes over from this one.
    float lingerSeconds = 0;
};

/// Gives the camera on its object the view of the enabled virtual camera with the highest priority, after each frame's
/// updates. On a change it blends, from wherever it was.
class CameraRig : public Component {
public:
    Handle<VirtualCamera> InUse() const { return _inUse; }
    bool IsBlending() const { return _blend.has_value(); }

    float blendSeconds = 1;

protected:
    void LateUpdate() override;

private:
    struct Blend {
        glm::vec2 position;
        float size;
        float elapsed;  // Negative while the view lingers.
    };

    Handle<VirtualCamera> _inUse;
    std::optional<Blend> _blend;
};

}  // namespace engine
