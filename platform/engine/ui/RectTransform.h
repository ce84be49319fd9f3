// RectTransform: the rectangle of a UI object, anchored in the rectangle of its parent.
#pragma once

#include <array>

#include "platform/engine/render/Geometry.h"
#include "platform/engine/scene/GameObject.h"

namespace engine {

/// Points of a rectangle, as fractions of its size.
namespace Anchor {
inline constexpr glm::vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
inline constexpr glm::vec2 kLeft{0, 0.5f}, kCenter{0.5f, 0.5f}, kRight{1, 0.5f};
inline constexpr glm::vec2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};
}  // namespace Anchor

struct Placement {
    /// A fixed size, with its centre at `offset` from a point of the parent.
    static Placement At(glm::vec2 anchor, glm::vec2 offset, glm::vec2 size);
    static Placement Centered(glm::vec2 offset, glm::vec2 size) { return At(Anchor::kCenter, offset, size); }
    /// All of the parent, less the margins.
    static Placement Fill(const Edges& margins = {});
    /// As wide as the parent less `sides`, beginning `top` below its upper edge. The pivot is the middle of its top.
    static Placement Row(float top, float height, float sides = 0);

    /// The same rectangle, held by another point.
    Placement WithPivot(glm::vec2 newPivot) const;

    glm::vec2 anchorMin = Anchor::kCenter;
    glm::vec2 anchorMax = Anchor::kCenter;
    /// The point of the rectangle at which the object's origin lies.
    glm::vec2 pivot = Anchor::kCenter;
    /// Of the pivot, from the matching point between the anchors.
    glm::vec2 position{0};
    /// The size, less the distance between the anchors.
    glm::vec2 sizeDelta{100};
};

/// Where it is stands in the object's own transform, so moving that moves the rectangle. The canvas's layout keeps it
/// at its anchors when the parent changes size.
class RectTransform final : public Component {
public:
    /// The object's own, added when it has none.
    static RectTransform& Of(GameObject& object);

    void Place(const Placement& placement);

    glm::vec2 Pivot() const { return _pivot; }
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 sizeDelta) { _sizeDelta = sizeDelta; }
    glm::vec2 Size() const;
    void SetSize(glm::vec2 size) { _sizeDelta += size - Size(); }

    /// In the object's own space.
    Rect GetRect() const { return Rect::Around(Size(), _pivot); }
    /// Bottom left, top left, top right, bottom right. Under a canvas, the world's units are the canvas's.
    std::array<glm::vec3, 4> WorldCorners() const;

    /// Moves the object by as much as its anchors have moved.
    void FollowAnchors();

private:
    Rect ParentRect() const;

    glm::vec2 _anchorMin = Anchor::kCenter;
    glm::vec2 _anchorMax = Anchor::kCenter;
    glm::vec2 _pivot = Anchor::kCenter;
    glm::vec2 _sizeDelta{100};
    glm::vec2 _anchorPoint{0};  // In the parent's space, as last followed.
};

}  // namespace engine
