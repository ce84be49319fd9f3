/*
 * Works out a rectangle's size and position from its anchors in the parent's rectangle. The
 * position lives in the transform, and _anchorPoint remembers where the anchors last were, so the
 * offset between them survives a change of the parent. Sizes are computed on request, up through
 * the parents while the anchors are apart.
 */
#include "platform/engine/ui/RectTransform.h"

namespace engine {

Placement Placement::At(glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    return {.anchorMin = anchor, .anchorMax = anchor, .position = offset, .sizeDelta = size};
}

Placement Placement::Fill(const Edges& margins) {
    // Margins of 10 left and 30 right turn the empty rectangle into centre -10 and width -40, just
    // the offset and size difference needed.
    const Rect inset = Rect{}.Inset(margins);
    return {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = inset.Center(), .sizeDelta = inset.Size()};
}

Placement Placement::Row(float top, float height, float sides) {
    return {Anchor::kTopLeft, Anchor::kTopRight, Anchor::kTop, {0, -top}, {-2 * sides, height}};
}

Placement Placement::WithPivot(glm::vec2 newPivot) const {
    // The anchor point shifts with the pivot by itself, so only the share of sizeDelta is added
    // here.
    return {anchorMin, anchorMax, newPivot, position + (newPivot - pivot) * sizeDelta, sizeDelta};
}

RectTransform& RectTransform::Of(GameObject& object) {
    auto* existing = object.GetComponent<RectTransform>();
    return existing ? *existing : object.AddComponent<RectTransform>();
}

void RectTransform::Place(const Placement& placement) {
    _anchorMin = placement.anchorMin;
    _anchorMax = placement.anchorMax;
    _pivot = placement.pivot;
    _sizeDelta = placement.sizeDelta;
    // Comes last, because it reads the anchors and the pivot.
    SetAnchoredPosition(placement.position);
}

glm::vec2 RectTransform::AnchoredPosition() const {
    return glm::vec2(GetTransform().localPosition) - _anchorPoint;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    FollowAnchors();
    glm::vec3& local = GetTransform().localPosition;
    local = {_anchorPoint + position, local.z};
}

glm::vec2 RectTransform::Size() const {
    if (_anchorMin == _anchorMax) return _sizeDelta;
    // Anchors at 0.25 and 0.75 of a parent 400 wide, with a sizeDelta of -20, give 180.
    return ParentRect().Size() * (_anchorMax - _anchorMin) + _sizeDelta;
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    std::array<glm::vec3, 4> corners;
    for (int i = 0; const glm::vec2 corner : GetRect().Corners())
        corners[i++] = GetTransform().TransformPoint({corner, 0});
    return corners;
}

void RectTransform::FollowAnchors() {
    const glm::vec2 point = ParentRect().PointAt(_anchorMin + (_anchorMax - _anchorMin) * _pivot);
    // If the anchor goes from 100 to 150, the object moves by 50; a repeated call adds 0.
    GetTransform().localPosition += glm::vec3(point - std::exchange(_anchorPoint, point), 0);
}

Rect RectTransform::ParentRect() const {
    const GameObject* parent = GetGameObject().Parent();
    const auto* rect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    // Without a parent rectangle the anchor point is the origin, and the size is sizeDelta alone.
    return rect ? rect->GetRect() : Rect{};
}

}  // namespace engine
