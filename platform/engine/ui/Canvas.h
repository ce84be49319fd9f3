// Canvas: the root of a tree of UI objects, and the base of the components in that tree.
#pragma once

#include <optional>

#include "platform/engine/render/Renderer.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

/// What an object hands down to its graphics and its children.
struct DrawState {
    Affine toScreen;
    Color tint = kWhite;
    /// On the screen.
    std::optional<Rect> clip;
    bool takesPointer = true;
};

/// The canvas calls these on the enabled elements of its active objects.
class UIElement : public Component {
public:
    /// Its object's, added when that has none.
    RectTransform& GetRectTransform() const;

    /// Layout, children first: sets the object's size from theirs.
    virtual void Measure() {}
    /// Layout, parents first: places the object's children.
    virtual void Arrange() {}
    /// Changes how the object and all below it are drawn and hit.
    virtual void Modify(DrawState& /*state*/) const {}
    /// The same, for the eye only: what the pointer hits stays as it was.
    virtual void Decorate(DrawState& /*state*/) const {}
    virtual void Draw(Painter& /*painter*/, const DrawState& /*state*/) {}
    /// Whether its rectangle takes the pointer, and so hides from it what lies below.
    virtual bool TakesPointer() const { return false; }

private:
    mutable Handle<RectTransform> _rectTransform;
};

/// Covers the screen, with its origin in the middle. On a 9:16 screen it is 900 x 1600 units, whatever the pixels.
/// Later children lie over earlier ones. It is laid out in every frame, just before it is drawn.
class Canvas : public Overlay {
public:
    /// Lays out every enabled canvas now.
    static void ForceUpdateAll();
    /// The topmost object that takes the pointer at that screen point, on any canvas. Null when there is none.
    static GameObject* ObjectAt(glm::vec2 screenPoint);
    /// From the space of an object under a canvas to the screen.
    static Affine ToScreen(const GameObject& object);

    void Draw(Painter& painter) override;

protected:
    void Awake() override;

private:
    void LayOut();
};

/// Fades its object and all below it, or lets the pointer through them.
class CanvasGroup : public UIElement {
public:
    void Modify(DrawState& state) const override;

    float alpha = 1;
    bool takesPointer = true;
};

/// Nothing below its object shows, or is hit, outside the object's rectangle.
class RectMask : public UIElement {
public:
    void Modify(DrawState& state) const override;
};

}  // namespace engine
