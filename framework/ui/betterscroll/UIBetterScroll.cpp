/*
 * Shows a long list with views for just a window of consecutive items; the items before that
 * window are stood for by the length of a spacer. Adding an item or asking for a scroll makes no
 * view: LateUpdate does that work in passes. A pass moves the content a step towards the scroll
 * target, adds views where the viewport has room, then removes those beyond its edges. Positions
 * are measured along one axis that grows from the viewport's start to its end, so both
 * orientations share the arithmetic. Views come from a pool and are configured at each use.
 */
#include "framework/ui/betterscroll/UIBetterScroll.h"

#include <limits>

#include "framework/logging/Assertions.h"
#include "framework/logging/DebugLog.h"
#include "framework/ui/widgets/UIExpandLayoutElement.h"
#include "framework/utils/FloatExtensions.h"
#include "framework/utils/GameObjectExtensions.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Canvas.h"

namespace VeskEngineCore::UIUtils {
namespace {

using engine::RectTransform;

// An item without a view has no distance to measure, so this gives only the direction, by its
// sign. No frame's step comes near its size, so the target stays pending until its view exists.
constexpr float kFarAway = std::numeric_limits<float>::max();

void LogError(std::string_view message) {
    DebugLog::LogError(LogChannels::UI_BETTER_SCROLL, message);
}

}  // namespace

// The shown items.

const UIBetterScroll::CurrentlyShowingItem* UIBetterScroll::CurrentlyShowing_t::FirstItem() const {
    return _currentlyShowingItems.empty() ? nullptr : _currentlyShowingItems.front().get();
}

const UIBetterScroll::CurrentlyShowingItem* UIBetterScroll::CurrentlyShowing_t::LastItem() const {
    return _currentlyShowingItems.empty() ? nullptr : _currentlyShowingItems.back().get();
}

int UIBetterScroll::CurrentlyShowing_t::FirstVisibleItemIndex() const {
    const auto* item = FirstItem();
    return item ? item->itemIndex : -1;
}

// The -1 for an empty list matters to AddItemView, which adds one to it and so begins with item 0.
int UIBetterScroll::CurrentlyShowing_t::LastVisibleItemIndex() const {
    const auto* item = LastItem();
    return item ? item->itemIndex : -1;
}

// Gives 0 also for an entry whose view is gone, so RemoveViews can still reach its own check for
// that case.
float UIBetterScroll::CurrentlyShowing_t::SizeOf(const CurrentlyShowingItem* item) const {
    if (!item || !item->itemRectTransform) return 0;
    return _owner.AlongAxis(item->itemRectTransform->Size());
}

float UIBetterScroll::CurrentlyShowing_t::FirstVisibleItemSize() const {
    return SizeOf(FirstItem());
}

float UIBetterScroll::CurrentlyShowing_t::LastVisibleItemSize() const {
    return SizeOf(LastItem());
}

RectTransform* UIBetterScroll::CurrentlyShowing_t::FirstVisibleItemRectTransform() const {
    const auto* item = FirstItem();
    return item ? item->itemRectTransform.Get() : nullptr;
}

RectTransform* UIBetterScroll::CurrentlyShowing_t::LastVisibleItemRectTransform() const {
    const auto* item = LastItem();
    return item ? item->itemRectTransform.Get() : nullptr;
}

RectTransform* UIBetterScroll::CurrentlyShowing_t::GetItemRectAtIndex(int index) const {
    for (const auto& item : _currentlyShowingItems)
        if (item->itemIndex == index) return item->itemRectTransform.Get();
    return nullptr;
}

// The two ends are enough because the shown indices are consecutive. With nothing shown both ends
// are -1, and without the count check an index of -1 would pass as shown.
bool UIBetterScroll::CurrentlyShowing_t::IsShowingItemIndex(int itemIndex) const {
    return NumVisible() > 0 && FirstVisibleItemIndex() <= itemIndex && itemIndex <= LastVisibleItemIndex();
}

// The caller must give the index next to the shown end it extends, as nothing here checks that the
// indices stay consecutive. Both fields are set each time, because an entry from the pool still
// has its old index.
void UIBetterScroll::CurrentlyShowing_t::AddItem(RectTransform& rectTransform, int itemIndex, Position position) {
    auto item = _currentlyShowingItemsPool.GetFromPool(kCurrentlyShowingItemsPoolKey)
                    .value_or(std::make_unique<CurrentlyShowingItem>());
    item->itemRectTransform = rectTransform;
    item->itemIndex = itemIndex;
    if (position == Position::End)
        _currentlyShowingItems.push_back(std::move(item));
    else
        _currentlyShowingItems.insert(_currentlyShowingItems.begin(), std::move(item));
}

void UIBetterScroll::CurrentlyShowing_t::RemoveItem(int itemIndex) {
    const auto found =
        std::ranges::find(_currentlyShowingItems, itemIndex, [](const auto& item) { return item->itemIndex; });
    if (found == _currentlyShowingItems.end()) {
        LogError("Cannot find item with index: " + std::to_string(itemIndex));
        return;
    }
    (*found)->itemRectTransform = nullptr;
    // The move leaves an empty pointer in the list, so the slot must be erased before anything
    // else walks it: the searches by index read through each entry without a check.
    _currentlyShowingItemsPool.AddToPool(kCurrentlyShowingItemsPoolKey, std::move(*found));
    _currentlyShowingItems.erase(found);
}

void UIBetterScroll::CurrentlyShowing_t::MarkItemAddedAtStart() {
    for (auto& item : _currentlyShowingItems) ++item->itemIndex;
}

// The list.

GameObjectPool& UIBetterScroll::GetGameObjectPool() {
    // Found or made on first use and not in Awake, so the pool can be configured and preloaded
    // before the list is set up.
    if (!_gameObjectPool) _gameObjectPool = GetOrAddComponent<GameObjectPool>(GetGameObject());
    return *_gameObjectPool;
}

float UIBetterScroll::SpacingBetweenElements() const {
    return _layoutGroup ? _layoutGroup->spacing : 0;
}

UITypes::Orientation UIBetterScroll::Orientation() const {
    return horizontal ? UITypes::Orientation::Horizontal : UITypes::Orientation::Vertical;
}

// The y axis points up while a vertical list runs down, so the vertical case takes the top edge
// and turns its sign. A rectangle with y from -100 to 0 gives a start of 0 and an end of 100.
float UIBetterScroll::ViewportStart() const {
    const engine::Rect rect = viewport->GetRect();
    return horizontal ? rect.min.x : -rect.max.y;
}

float UIBetterScroll::ViewportEnd() const {
    const engine::Rect rect = viewport->GetRect();
    return horizontal ? rect.max.x : -rect.min.y;
}

// The spacer's position is relative to the content and the content's to the viewport, so their sum
// is in the viewport's space, provided the content is neither scaled nor turned. With the content
// at y 40, the spacer at y -10 and its lower edge at -10, the result is -(40 - 10 - 10) = -20: the
// spacer ends 20 before the viewport's zero point.
float UIBetterScroll::ContentStart() const {
    const glm::vec3 at = content->GetTransform().localPosition + _startSpacer->GetTransform().localPosition;
    const engine::Rect rect = _startSpacer->GetRect();
    return horizontal ? at.x + rect.max.x : -(at.y + rect.min.y);
}

// Uses the content's own rectangle and not the last view's, so the value is current only after a
// layout has fitted the content to its children.
float UIBetterScroll::ContentEnd() const {
    const glm::vec3 at = content->GetTransform().localPosition;
    const engine::Rect rect = content->GetRect();
    return horizontal ? at.x + rect.max.x : -(at.y + rect.min.y);
}

float UIBetterScroll::StartOf(const RectTransform& view) const {
    const glm::vec3 at = content->GetTransform().localPosition + view.GetTransform().localPosition;
    const engine::Rect rect = view.GetRect();
    return horizontal ? at.x + rect.min.x : -(at.y + rect.max.y);
}

float UIBetterScroll::EndOf(const RectTransform& view) const {
    const glm::vec3 at = content->GetTransform().localPosition + view.GetTransform().localPosition;
    const engine::Rect rect = view.GetRect();
    return horizontal ? at.x + rect.max.x : -(at.y + rect.min.y);
}

// A failed check throws, and the component then destroys itself. _ready stays false in that case,
// so a LateUpdate that still comes does no more than the base's work.
void UIBetterScroll::Awake() {
    try {
        Assertions::VerifyNotNull(content, "Content transform");
        Assertions::VerifyNotNull(viewport, "Viewport transform");
        Assertions::Verify(horizontal != vertical,
                           "UIBetterScroll supports exclusively horizontal or vertical scrolling. For other use-cases "
                           "use a regular scroll-view");
        Assertions::Verify(movementType == engine::MovementType::Elastic,
                           "UIBetterScroll supports movementType=Elastic only. For other movement types please use a "
                           "regular scroll-view");
    } catch (const base::Exception&) {
        engine::Destroy(engine::Handle<engine::Component>(this));
        return;
    }
    _layoutGroup = content->GetGameObject().GetComponent<engine::LinearLayout>();
    CreateStartSpacer();
    _ready = true;
    _contentPreviousPosition = content->GetTransform().localPosition;
    _contentPreviousSize = content->SizeDelta();
}

// Each enabling takes the content back to its origin but keeps its depth. The test covers a list
// without content, which Awake refuses.
void UIBetterScroll::OnEnable() {
    if (!content) return;
    glm::vec3& position = content->GetTransform().localPosition;
    position = {0, 0, position.z};
}

// The spacer begins with no length along the scroll axis and the viewport's size across it. It has
// to stay the first child, because AddItemView puts views for the start at index 1, directly
// behind it.
void UIBetterScroll::CreateStartSpacer() {
    if (_startSpacer) return;
    engine::GameObject& spacer = content->GetGameObject().AddChild("Start Spacer");
    spacer.SetSiblingIndex(0);
    const bool isHorizontal = Orientation() == UITypes::Orientation::Horizontal;
    spacer.AddComponent<UIExpandLayoutElement>(isHorizontal ? UITypes::Orientation::Vertical
                                                            : UITypes::Orientation::Horizontal);
    _startSpacer = RectTransform::Of(spacer);
    const glm::vec2 viewportSize = viewport->Size();
    _startSpacer->SetSizeDelta(isHorizontal ? glm::vec2(0, viewportSize.y) : glm::vec2(viewportSize.x, 0));
}

// Takes a negative amount when a view comes back in place of the spacer. Each view swapped for
// spacer length, or the other way round, must count as its size plus one spacing, or the remaining
// views would jump.
void UIBetterScroll::ResizeStartSpacer(float by) {
    Assertions::VerifyNotNull(_startSpacer, "Start Spacer");
    glm::vec2 size = _startSpacer->SizeDelta();
    (horizontal ? size.x : size.y) += by;
    _startSpacer->SetSizeDelta(size);
}

void UIBetterScroll::ResetStartSpacer() {
    Assertions::VerifyNotNull(_startSpacer, "Start Spacer");
    glm::vec2 size = _startSpacer->SizeDelta();
    (horizontal ? size.x : size.y) = 0;
    _startSpacer->SetSizeDelta(size);
}

void UIBetterScroll::AddItemToEnd(ItemConfig itemConfig) {
    _itemConfigs.push_back(std::move(itemConfig));
    _newItemsAdded = true;
}

void UIBetterScroll::AddItemToStart(ItemConfig itemConfig) {
    // Read before the next line moves the configuration into the list and leaves the parameter
    // empty.
    const engine::Prefab prefab = itemConfig ? itemConfig->GetPrefab() : engine::Prefab();
    _itemConfigs.insert(_itemConfigs.begin(), std::move(itemConfig));
    CurrentlyShowing.MarkItemAddedAtStart();
    // With no view shown there is nothing to hold in place, and the next pass simply begins at
    // item 0.
    if (CurrentlyShowing.NumVisible() > 0) {
        const auto* templateRect = prefab.Prototype().GetComponent<RectTransform>();
        Assertions::VerifyNotNull(templateRect, "Item prefab RectTransform");
        // The new item has no view yet, so its length comes from the prefab's template. For a
        // template of 30 and a spacing of 5 the spacer grows by 35, and the content moves by -35
        // in x or by +35 in y, as y points up. AddViewsAtStart later shortens the spacer by the
        // length of the real view.
        const float length = AlongAxis(templateRect->SizeDelta()) + SpacingBetweenElements();
        ResizeStartSpacer(length);
        // The longer spacer pushes the views on by as much, so the content moves back to keep them where they are.
        glm::vec3& position = content->GetTransform().localPosition;
        (horizontal ? position.x : position.y) += horizontal ? -length : length;
        engine::Canvas::ForceUpdateAll();
    }
    _newItemsAdded = true;
}

void UIBetterScroll::Clear() {
    // An entry whose view other code has destroyed is dropped all the same, or this would never end.
    while (const auto* item = CurrentlyShowing.FirstItem()) {
        // The view must go to the pool first, since RemoveItem clears the handle that leads to it.
        if (item->itemRectTransform) GetGameObjectPool().DisableAndAddToPool(item->itemRectTransform->GetGameObject());
        CurrentlyShowing.RemoveItem(item->itemIndex);
    }
    // The spacer is missing when Clear comes before Awake has made it.
    if (_startSpacer) ResetStartSpacer();
    if (content) content->GetTransform().localPosition = {0, 0, 0};
    engine::Canvas::ForceUpdateAll();
    _itemConfigs.clear();
    _scrollTarget.reset();
}

// Raises a slow speed to the minimum, so 3 becomes 10. ScrollToItemAtIndex keeps the speed as
// given, and there a zero or negative one becomes the default of 100 when the target is processed.
void UIBetterScroll::ScrollToStart(float scrollSpeed) {
    if (CurrentlyShowing.NumVisible() == 0) return;
    _scrollTarget = ScrollTarget{0, std::max(scrollSpeed, kMinScrollSpeed), ScrollTargetPosition::OnScreen};
}

// The target is the last item at the time of the call; items added to the end afterwards do not
// move it.
void UIBetterScroll::ScrollToEnd(float scrollSpeed) {
    if (CurrentlyShowing.NumVisible() == 0) return;
    _scrollTarget = ScrollTarget{static_cast<int>(_itemConfigs.size()) - 1, std::max(scrollSpeed, kMinScrollSpeed),
                                 ScrollTargetPosition::OnScreen};
}

void UIBetterScroll::ScrollToItemAtIndex(int toItemIndex, ScrollTargetPosition position, float scrollSpeed) {
    if (CurrentlyShowing.NumVisible() == 0) return;
    if (toItemIndex < 0 || toItemIndex >= std::ssize(_itemConfigs)) {
        DebugLog::LogWarning("Bad index: " + std::to_string(toItemIndex) +
                             ", number of items: " + std::to_string(_itemConfigs.size()));
        return;
    }
    _scrollTarget = ScrollTarget{toItemIndex, scrollSpeed, position};
}

void UIBetterScroll::LateUpdate() {
    // Runs first, so that whatever the base does to the content's position is seen in this same
    // pass.
    ScrollView::LateUpdate();
    if (!_ready) return;

    const glm::vec3 position = content->GetTransform().localPosition;
    _isMoving = !AreVectorsEqual(position, _contentPreviousPosition) ||
                !AreVectorsEqual(content->SizeDelta(), _contentPreviousSize);
    // Stored before the scroll step below, so a move made by that step shows up as movement in the
    // next pass and keeps the passes going until the target is reached.
    _contentPreviousPosition = position;
    if (!_isMoving && !_newItemsAdded) return;

    // Cleared before the work, so that an item added while the steps run sets it again and gets a
    // pass of its own.
    _newItemsAdded = false;
    ProcessScrollTarget();
    // Each step measures the content, which must have taken in the views of the step before.
    const auto layOutAfter = [this](auto step) {
        // The shown range tells whether the step added or removed a view, and the costly forced
        // layout is left out when it did not.
        const int first = CurrentlyShowing.FirstVisibleItemIndex(), last = CurrentlyShowing.LastVisibleItemIndex();
        step();
        if (first != CurrentlyShowing.FirstVisibleItemIndex() || last != CurrentlyShowing.LastVisibleItemIndex())
            engine::Canvas::ForceUpdateAll();
    };
    layOutAfter([this] {
        AddViewsAtEnd();
        AddViewsAtStart();
    });
    layOutAfter([this] {
        RemoveViews(Position::End);
        RemoveViews(Position::Start);
    });
}

// Gives how far the list must still move, positive towards the end and negative towards the start.
// None means there is nothing left to do, and ProcessScrollTarget then drops the target.
std::optional<float> UIBetterScroll::EstimateScrollTargetDistance() const {
    if (!_scrollTarget || _itemConfigs.empty() || CurrentlyShowing.NumVisible() == 0) return std::nullopt;
    const int target = _scrollTarget->targetItemIndex;
    const int first = CurrentlyShowing.FirstVisibleItemIndex(), last = CurrentlyShowing.LastVisibleItemIndex();
    if (!CurrentlyShowing.IsShowingItemIndex(target)) {
        if (last < target) return kFarAway;
        if (target < first) return -kFarAway;
        Assertions::Fail("Target item index is neither visible nor in a previous/later page| First visible: " +
                         std::to_string(first) + "| Last visible: " + std::to_string(last) +
                         "| Target item: " + std::to_string(target));
    }
    const RectTransform* view = CurrentlyShowing.GetItemRectAtIndex(target);
    Assertions::Verify(view != nullptr, "Target item should be present in currently-visible list");
    const float a = StartOf(*view), b = EndOf(*view), vs = ViewportStart(), ve = ViewportEnd();
    switch (_scrollTarget->targetPosition) {
        case ScrollTargetPosition::OnScreen:
            // A view that sticks out at both ends fills the viewport and counts as on screen.
            // Otherwise the nearer edges are brought together: in a viewport from 0 to 100, a view
            // from -20 to 30 gives -20 and one from 90 to 130 gives 30.
            if (a < vs && b > ve) return std::nullopt;
            if (a < vs) return a - vs;
            if (b > ve) return b - ve;
            return std::nullopt;
        case ScrollTargetPosition::CenterOfScreen: {
            const float mid = (vs + ve) * 0.5f;
            // The target is reached as soon as the view lies across the middle, even if it is not
            // centred. With the middle at 50, a view from 60 to 80 gives 70 - 50 = 20, but one
            // from 45 to 65 gives none.
            if (a < mid && b > mid) return std::nullopt;
            if (a < mid || b > mid) return (a + b) * 0.5f - mid;
            // A view of no length that lies on the middle.
            Assertions::Fail("Unreachable code reached. Target neither before nor after viewport middle");
        }
    }
    Assertions::Fail("Unreachable code reached. Possibly invalid scroll-target-position: " +
                     std::to_string(static_cast<int>(_scrollTarget->targetPosition)));
}

void UIBetterScroll::ProcessScrollTarget() {
    const std::optional<float> distance = EstimateScrollTargetDistance();
    if (!distance) {
        _scrollTarget.reset();
        return;
    }
    if (LessThanEqualToZero(_scrollTarget->scrollSpeed)) _scrollTarget->scrollSpeed = kDefaultScrollSpeed;
    const float sign = static_cast<float>(Sign(*distance));
    // Limits the move to what the speed allows in this frame, without passing the target. At speed
    // 100 and a frame of 0.02 seconds that is 2 units; with 1.5 left the step is 1.5, and the
    // target is dropped below.
    const float step = SignedMin(_scrollTarget->scrollSpeed * engine::Time::DeltaTime() * sign, *distance);
    engine::PointerEvent wheel;
    wheel.scrollDelta = horizontal ? glm::vec2(-step, 0) : glm::vec2(0, -step);
    OnScroll(wheel);
    // Drops any speed the base holds, so that the list does not run on by itself between the steps
    // or past the target.
    velocity = {0, 0};
    if (IsZero(*distance - step)) _scrollTarget.reset();
}

// Measures the free room once and then counts it down, as the content's rectangle does not follow
// until the next layout. With a room of 100, views of 30 and a spacing of 5 it goes 100, 65, 30,
// -5, so three views are added.
void UIBetterScroll::AddViewsAtEnd() {
    float room = ViewportEnd() - ContentEnd();
    // std::ssize is signed, so an empty list compares -1 with -1 and ends the loop.
    while (room > 0 && CurrentlyShowing.LastVisibleItemIndex() < std::ssize(_itemConfigs) - 1) {
        const std::optional<float> size = AddItemView(Position::End);
        if (!size) return;
        room -= *size + SpacingBetweenElements();
    }
}

void UIBetterScroll::AddViewsAtStart() {
    float room = ContentStart() - ViewportStart();
    // Without a shown view there is no index to count back from; AddViewsAtEnd, which runs before,
    // makes the first one.
    while (CurrentlyShowing.NumVisible() > 0 && room > 0 && CurrentlyShowing.FirstVisibleItemIndex() > 0) {
        const std::optional<float> size = AddItemView(Position::Start);
        if (!size) return;
        // The view takes over this much of the spacer's length, so the views behind it stay where
        // they are.
        ResizeStartSpacer(-(*size + SpacingBetweenElements()));
        room -= *size + SpacingBetweenElements();
    }
}

// A view goes only when it and its spacing lie wholly beyond the viewport's edge, save the last one shown, which stays
// even then: with no view left, adding at the start does nothing and adding at the end begins again from item 0,
// behind a spacer that still stands for the items removed, so the list would show the first items at the place of
// later ones.
void UIBetterScroll::RemoveViews(Position from) {
    if (CurrentlyShowing.NumVisible() == 0) return;
    const bool atEnd = from == Position::End;
    const float spacing = SpacingBetweenElements();
    const auto edgeItem = [&] { return atEnd ? CurrentlyShowing.LastItem() : CurrentlyShowing.FirstItem(); };
    const auto edgeSize = [&] {
        return atEnd ? CurrentlyShowing.LastVisibleItemSize() : CurrentlyShowing.FirstVisibleItemSize();
    };
    // How far the content reaches past this edge. With 40 past the end, a view of 30 and a spacing
    // of 5, need is 35 and the view goes; the 5 left over keeps the next one.
    float overflow = atEnd ? ContentEnd() - ViewportEnd() : ViewportStart() - ContentStart();
    float need = edgeSize() + spacing;
    while (need < overflow && CurrentlyShowing.NumVisible() > 1) {
        const CurrentlyShowingItem* item = edgeItem();
        if (!item->itemRectTransform) {
            LogError(atEnd ? "Something went wrong. LastItem RectTransform shouldn't be null"
                           : "Something went wrong. RectTransform shouldn't be null");
            return;
        }
        const float removed = AlongAxis(item->itemRectTransform->Size()) + spacing;
        // The view is fetched before RemoveItem, which clears the entry's handle and hands the
        // entry to a pool, after which item must not be used.
        engine::GameObject& view = item->itemRectTransform->GetGameObject();
        CurrentlyShowing.RemoveItem(item->itemIndex);
        GetGameObjectPool().DisableAndAddToPool(view);
        if (!atEnd) ResizeStartSpacer(removed);
        overflow -= removed;
        need = edgeSize() + spacing;
    }
}

std::optional<float> UIBetterScroll::AddItemView(Position position) {
    const int count = static_cast<int>(_itemConfigs.size());
    // With items 4 to 7 shown this is 8 at the end and 3 at the start. With none shown the end
    // gives 0 and the start -2, which the check below refuses.
    const int index = position == Position::End ? CurrentlyShowing.LastVisibleItemIndex() + 1
                                                : CurrentlyShowing.FirstVisibleItemIndex() - 1;
    if (index < 0 || index >= count) {
        LogError("Invalid next item config index: " + std::to_string(index) +
                 ", item configs length: " + std::to_string(count));
        return std::nullopt;
    }
    const ItemConfig& config = _itemConfigs[index];
    Assertions::Verify(config != nullptr, "Config cannot be null");
    engine::GameObject& view =
        GetGameObjectPool().GetFromPoolOrInstantiate(config->GetPrefab(), &content->GetGameObject());
    auto* configurable = view.GetComponent<IUIConfigurableItem>();
    Assertions::Verify(configurable != nullptr, "UIConfigurableItem behaviour");
    configurable->Configure(config);
    // Index 0 belongs to the spacer, so 1 is the place before the views already shown.
    if (position == Position::Start) view.SetSiblingIndex(1);
    RectTransform& rect = RectTransform::Of(view);
    CurrentlyShowing.AddItem(rect, index, position);
    // Taken after Configure but before the pass lays out the content; the callers count their room
    // and the spacer's length with this value.
    return AlongAxis(rect.Size());
}

}  // namespace VeskEngineCore::UIUtils
