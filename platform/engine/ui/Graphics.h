// The UI elements that show something.
#pragma once

#include "platform/engine/text/Text.h"
#include "platform/engine/ui/Canvas.h"

namespace engine {

/// Fills its rectangle with a sprite, in nine slices if that has a border, or with its plain colour if it has none.
class Image : public UIElement {
public:
    explicit Image(Sprite shown = {}, Color tint = kWhite) : sprite(std::move(shown)), color(tint) {}

    void Draw(Painter& painter, const DrawState& state) override;
    bool TakesPointer() const override { return takesPointer; }

    Sprite sprite;
    Color color;
    /// An unsliced sprite keeps its shape, as large as fits.
    bool preserveAspect = false;
    bool takesPointer = true;
};

/// Text in its rectangle. The pointer passes through it.
class Label : public UIElement, public Text {
public:
    explicit Label(std::string text = {}, const TextStyle& textStyle = {}) : Text(std::move(text), textStyle) {}

    void Draw(Painter& painter, const DrawState& state) override { DrawText(painter, state.toScreen, state.tint); }

private:
    Rect Box() const override { return GetRectTransform().GetRect(); }
};

/// The base of an element that makes its own triangles, in its object's space.
class MeshGraphic : public UIElement {
public:
    /// Made anew after SetDirty(), and when the rectangle has changed.
    const Mesh& GetMesh();
    void SetDirty() { _builtFor.reset(); }

    void Draw(Painter& painter, const DrawState& state) override;

protected:
    /// `mesh` is empty.
    virtual void PopulateMesh(Mesh& mesh) = 0;

private:
    Mesh _mesh;
    std::optional<Rect> _builtFor;
};

}  // namespace engine
