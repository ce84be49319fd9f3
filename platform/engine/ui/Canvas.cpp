/*
 * Lays out, draws and hit-tests the object trees of canvases. Layout fits the root to the screen,
 * measures from the children up and then arranges from the parents down. Drawing and hit-testing
 * start from the same RootState() and pass a DrawState down by value, so what an element modifies
 * holds for its own object and those below it, not for siblings. Both must walk the tree in the
 * same order and apply the same Modify(), or the pointer would hit something other than what is
 * seen on top.
 */
#include "platform/engine/ui/Canvas.h"

#include <ranges>

#include "platform/engine/Application.h"
#include "platform/engine/render/Painter.h"
#include "platform/engine/render/Screen.h"

namespace engine {
namespace {

/// Those that belong to the same canvas, in drawing order.
void ForEachChild(const GameObject& object, const auto& visit) {
    // A nested canvas is left out with all that is below it, as is an inactive child.
    for (int i = 0; i < object.ChildCount(); ++i)
        if (GameObject& child = object.Child(i); child.IsActiveSelf() && !child.GetComponent<Canvas>()) visit(child);
}

DrawState RootState() {
    // The origin is the middle of the screen: on 1920 by 1080 pixels it lies at (960, 540).
    return {.toScreen = Affine::Scaling(Screen::Scale(), glm::vec2(Screen::Size()) * 0.5f)};
}

DrawState ChildState(DrawState state, const GameObject& child) {
    state.toScreen = state.toScreen * Affine::LocalToParent(child.GetTransform());
    return state;
}

void MeasureTree(GameObject& object) {
    // Children come first, so that a parent's Measure() can build on their results.
    ForEachChild(object, MeasureTree);
    object.ForEachEnabled<UIElement>([](UIElement& element) { element.Measure(); });
}

void ArrangeTree(GameObject& object) {
    // The parent's elements go first because they may move or resize children. Each child then
    // follows its anchors before its own subtree is arranged, or that would work from an outdated
    // rectangle.
    object.ForEachEnabled<UIElement>([](UIElement& element) { element.Arrange(); });
    ForEachChild(object, [](GameObject& child) {
        if (auto* rect = child.GetComponent<RectTransform>()) rect->FollowAnchors();
        ArrangeTree(child);
    });
}

void DrawTree(GameObject& object, DrawState state, Painter& painter) {
    // Every element modifies the state before one of them draws, so a mask or group works whatever
    // its place among the object's components.
    object.ForEachEnabled<UIElement>([&](const UIElement& element) {
        element.Modify(state);
        element.Decorate(state);
    });
    // Leaves out the children too, as they would inherit the same tint and clip.
    if (state.tint.a <= 0 || (state.clip && state.clip->IsEmpty())) return;
    object.ForEachEnabled<UIElement>([&](UIElement& element) {
        painter.SetClip(state.clip);
        element.Draw(painter, state);
    });
    ForEachChild(object, [&](GameObject& child) { DrawTree(child, ChildState(state, child), painter); });
}

// A later hit replaces an earlier one, children replace their parent, and so the last in drawing
// order wins.
GameObject* TopmostAt(GameObject& object, DrawState state, glm::vec2 point) {
    object.ForEachEnabled<UIElement>([&](const UIElement& element) { element.Modify(state); });
    if (!state.takesPointer || (state.clip && !state.clip->Contains(point))) return nullptr;

    GameObject* topmost = nullptr;
    object.ForEachEnabled<UIElement>([&](const UIElement& element) {
        if (!element.TakesPointer()) return;
        const Rect rect = element.GetRectTransform().GetRect();
        // A turned rectangle covers only part of its upright bounds on screen, so the point is
        // also taken back into the element's own coordinates for an exact test.
        if ((state.toScreen * rect).Contains(point) && rect.Contains(state.toScreen.Inverse() * point))
            topmost = &object;
    });
    ForEachChild(object, [&](GameObject& child) {
        if (GameObject* hit = TopmostAt(child, ChildState(state, child), point)) topmost = hit;
    });
    return topmost;
}

}  // namespace

RectTransform& UIElement::GetRectTransform() const {
    // Looked up on first use and then kept.
    if (!_rectTransform) _rectTransform = RectTransform::Of(GetGameObject());
    return *_rectTransform;
}

void Canvas::ForceUpdateAll() {
    for (Overlay* overlay : InOrder())
        if (auto* canvas = dynamic_cast<Canvas*>(overlay)) canvas->LayOut();
}

GameObject* Canvas::ObjectAt(glm::vec2 screenPoint) {
    const auto overlays = InOrder();
    // Goes from the last overlay drawn to the first, and stops at the first hit.
    for (Overlay* overlay : overlays | std::views::reverse)
        if (GameObject* hit = TopmostAt(overlay->GetGameObject(), RootState(), screenPoint)) return hit;
    return nullptr;
}

Affine Canvas::ToScreen(const GameObject& object) {
    // Ends at the nearest canvas without applying that canvas's own transform, just as drawing
    // starts there from RootState().
    if (!object.Parent() || object.GetComponent<Canvas>()) return RootState().toScreen;
    return ToScreen(*object.Parent()) * Affine::LocalToParent(object.GetTransform());
}

void Canvas::Draw(Painter& painter) {
    DrawTree(GetGameObject(), RootState(), painter);
}

void Canvas::Awake() {
    Keep(Application::On(FramePhase::Layout).Subscribe([this] {
        if (IsActiveAndEnabled()) LayOut();
    }));
    // Gives the rectangles their sizes at once, without waiting for the next Layout phase.
    LayOut();
}

void Canvas::LayOut() {
    // In canvas units: 1920 by 1080 pixels at a scale of 1.5 make 1280 by 720. This has to come
    // before arranging, which hands the size down.
    RectTransform::Of(GetGameObject()).SetSizeDelta(glm::vec2(Screen::Size()) / Screen::Scale());
    MeasureTree(GetGameObject());
    ArrangeTree(GetGameObject());
}

void CanvasGroup::Modify(DrawState& state) const {
    // Nested groups multiply: 0.5 inside 0.5 gives 0.25. In the same way, an inner group cannot
    // take the pointer again once an outer one has refused it.
    state.tint.a *= alpha;
    state.takesPointer &= takesPointer;
}

void RectMask::Modify(DrawState& state) const {
    const Rect own = state.toScreen * GetRectTransform().GetRect();
    // A mask inside another can only narrow the visible area, never widen it.
    state.clip = state.clip ? own.Intersection(*state.clip) : own;
}

}  // namespace engine
