// Layout groups: elements that place their object's active children.
#pragma once

#include <optional>

#include "platform/engine/ui/Canvas.h"

namespace engine {

enum class Axis { Horizontal, Vertical };

/// Tells a linear layout which size to give this object. Where it says nothing, the object keeps its own.
class LayoutElement : public UIElement {
public:
    std::optional<float> minWidth, minHeight;
    std::optional<float> preferredWidth, preferredHeight;
};

class LayoutGroup : public UIElement {
public:
    void Measure() override;

    Edges padding;
    /// Where the children stand when there is room to spare.
    glm::vec2 alignment = Anchor::kTop;
    /// Makes the object as long as its children need: as wide for a horizontal layout, otherwise as high.
    bool fitContent = false;

protected:
    virtual Axis GrowthAxis() const = 0;
    /// Without the padding.
    virtual glm::vec2 ContentSize() const = 0;

    std::vector<RectTransform*> Items() const;
    /// Where content of that size lies in the object.
    Rect ContentArea(glm::vec2 size) const;
    static void PlaceItem(RectTransform& item, glm::vec2 topLeft, glm::vec2 size);
};

/// In one line, from the left or from the top.
class LinearLayout : public LayoutGroup {
public:
    explicit LinearLayout(Axis direction, float gap = 0) : axis(direction), spacing(gap) {}

    void Arrange() override;

    Axis axis;
    float spacing;
    /// Makes each child as broad as the line.
    bool expandAcross = false;

private:
    Axis GrowthAxis() const override { return axis; }
    glm::vec2 ContentSize() const override;
};

/// In equal cells, row by row from the top left, with as many columns as fit.
class GridLayout : public LayoutGroup {
public:
    explicit GridLayout(glm::vec2 cell, glm::vec2 gap = {}) : cellSize(cell), spacing(gap) {}

    void Arrange() override;

    glm::vec2 cellSize;
    glm::vec2 spacing;

private:
    Axis GrowthAxis() const override { return Axis::Vertical; }
    glm::vec2 ContentSize() const override;
    int Columns() const;
};

}  // namespace engine
