/*
 * Sizes and places an object's active children in a line or a grid. Measure() may first fit the
 * object to its content, and Arrange() then asks for the content size again and lays the items out
 * from its top left corner. Both go through ContentSize(), so they agree on the space needed. The
 * y axis points up, so rows and vertical lines advance by negative steps.
 */
#include "platform/engine/ui/Layout.h"

namespace engine {
namespace {

glm::vec2 WantedSize(const RectTransform& item) {
    // Since PlaceItem() writes the size back, a size given once is the item's own at the next
    // layout. The minimum wins: preferred 120 with minimum 150 gives 150.
    const glm::vec2 own = item.Size();
    const auto* wish = item.GetGameObject().GetComponent<LayoutElement>();
    if (!wish) return own;
    return {std::max(wish->preferredWidth.value_or(own.x), wish->minWidth.value_or(0)),
            std::max(wish->preferredHeight.value_or(own.y), wish->minHeight.value_or(0))};
}

int IndexOf(Axis axis) {
    return axis == Axis::Horizontal ? 0 : 1;
}

}  // namespace

void LayoutGroup::Measure() {
    if (!fitContent) return;
    const int along = IndexOf(GrowthAxis());
    glm::vec2 size = GetRectTransform().Size();
    // An empty rectangle inset by 10 and 20 is -30 wide, so subtracting it adds the padding: 200
    // becomes 230.
    size[along] = (ContentSize() - Rect{}.Inset(padding).Size())[along];
    GetRectTransform().SetSize(size);
}

std::vector<RectTransform*> LayoutGroup::Items() const {
    std::vector<RectTransform*> items;
    const GameObject& object = GetGameObject();
    for (int i = 0; i < object.ChildCount(); ++i)
        if (auto* item = object.Child(i).GetComponent<RectTransform>(); item && object.Child(i).IsActiveSelf())
            items.push_back(item);
    return items;
}

Rect LayoutGroup::ContentArea(glm::vec2 size) const {
    // The same fraction of both rectangles coincides: content 60 wide in a room of 100, aligned at
    // 0.5, starts at 50 - 30 = 20.
    const glm::vec2 corner = GetRectTransform().GetRect().Inset(padding).PointAt(alignment) - size * alignment;
    return {corner, corner + size};
}

void LayoutGroup::PlaceItem(RectTransform& item, glm::vec2 topLeft, glm::vec2 size) {
    item.SetSize(size);
    // Brings the stored anchor point up to date, or the next follow would shift the item by an old
    // difference.
    item.FollowAnchors();
    glm::vec3& position = item.GetTransform().localPosition;
    position = {topLeft + (item.Pivot() - Anchor::kTopLeft) * size, position.z};
}

glm::vec2 LinearLayout::ContentSize() const {
    const int along = IndexOf(axis), across = 1 - along;
    glm::vec2 size(0);
    for (float gap = 0; const RectTransform* item : Items()) {
        // The first item adds no gap: three of 50 with spacing 10 make 170.
        size[along] += std::exchange(gap, spacing) + WantedSize(*item)[along];
        size[across] = std::max(size[across], WantedSize(*item)[across]);
    }
    if (expandAcross) size[across] = GetRectTransform().GetRect().Inset(padding).Size()[across];
    return size;
}

void LinearLayout::Arrange() {
    const int along = IndexOf(axis), across = 1 - along;
    const Rect area = ContentArea(ContentSize());
    glm::vec2 next = area.PointAt(Anchor::kTopLeft);
    for (RectTransform* item : Items()) {
        glm::vec2 size = WantedSize(*item);
        if (expandAcross) size[across] = area.Size()[across];
        // Finds the item's top or left edge: 40 high, centred in 0 to 100, it starts at 50 + 20 =
        // 70.
        next[across] = (area.PointAt(alignment) + (Anchor::kTopLeft - alignment) * size)[across];
        PlaceItem(*item, next, size);
        next[along] += (size[along] + spacing) * (axis == Axis::Horizontal ? 1 : -1);
    }
}

int GridLayout::Columns() const {
    const float width = GetRectTransform().GetRect().Inset(padding).Width();
    // The last column needs no gap, hence the added spacing: width 320, cells 100 and gaps 10 give
    // 330 / 110 = 3. The 0.01 absorbs rounding, and there is at least one column.
    return static_cast<int>(std::max(1.0f, (width + spacing.x + 0.01f) / std::max(1.0f, cellSize.x + spacing.x)));
}

glm::vec2 GridLayout::ContentSize() const {
    const int count = static_cast<int>(Items().size()), columns = Columns();
    const glm::vec2 cells(std::min(count, columns), (count + columns - 1) / columns);
    // Seven items in three columns take three rows. Without items the result would be minus the
    // spacing, so it is clamped to 0.
    return glm::max(cells * (cellSize + spacing) - spacing, 0.0f);
}

void GridLayout::Arrange() {
    const glm::vec2 topLeft = ContentArea(ContentSize()).PointAt(Anchor::kTopLeft);
    const int columns = Columns();
    for (int i = 0; RectTransform * item : Items()) {
        PlaceItem(*item, topLeft + glm::vec2(i % columns, -(i / columns)) * (cellSize + spacing), cellSize);
        ++i;
    }
}

}  // namespace engine
