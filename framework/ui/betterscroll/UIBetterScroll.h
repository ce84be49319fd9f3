// UIBetterScroll: a scroll view for long, growing lists, which makes views only for the items that can be seen.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "framework/ui/widgets/UITypes.h"
#include "framework/utils/GameObjectPool.h"
#include "framework/utils/SimpleObjectPool.h"
#include "platform/engine/scene/Prefab.h"
#include "platform/engine/ui/ScrollView.h"

namespace VeskEngineCore::UIUtils {

/// x along a horizontal axis, y along a vertical one.
template <glm::length_t N>
float GetDimensionForOrientation(const glm::vec<N, float>& v, UITypes::Orientation orientation) {
    return orientation == UITypes::Orientation::Horizontal ? v.x : v.y;
}

/// The description of one item of the list. Derived configurations add what the item shows.
class UIItemConfig {
public:
    /// The template needs a PoolableGameObject, a rectangle and an IUIConfigurableItem on its root.
    explicit UIItemConfig(engine::Prefab prefab) : _prefab(std::move(prefab)) {}
    virtual ~UIItemConfig() = default;

    const engine::Prefab& GetPrefab() const { return _prefab; }

private:
    engine::Prefab _prefab;
};

/// What the list calls on an item's view whenever the view is given an item to show.
class IUIConfigurableItem {
public:
    virtual ~IUIConfigurableItem() = default;
    virtual void Configure(std::shared_ptr<const UIItemConfig> config) = 0;
};

/// The base of an item view that shows configurations of type T.
template <typename T>
class UIConfigurableItem : public engine::Component, public IUIConfigurableItem {
public:
    /// Null when there is none, or it is of another type.
    const T* Config() const { return dynamic_cast<const T*>(_config.get()); }

    void Configure(std::shared_ptr<const UIItemConfig> config) override {
        _config = std::move(config);
        Configure();
    }
    /// Fills the view from Config().
    virtual void Configure() = 0;

private:
    std::shared_ptr<const UIItemConfig> _config;
};

/// It scrolls along one axis only, with elastic ends. The content must be a direct child of the viewport, and gets the
/// views as direct children after an empty "Start Spacer", which stands for all the items before the first shown one.
/// A linear layout on the content, if there is one, sets the spacing. The pool of views is on the same object. Main
/// thread only.
class UIBetterScroll final : public engine::ScrollView {
public:
    using ItemConfig = std::shared_ptr<const UIItemConfig>;

    static constexpr float kDefaultScrollSpeed = 100;
    static constexpr float kMinScrollSpeed = 10;

    enum class ScrollTargetPosition { OnScreen, CenterOfScreen };
    enum class Position { Start, End };

    struct ScrollTarget {
        int targetItemIndex = 0;
        /// In units a second.
        float scrollSpeed = kDefaultScrollSpeed;
        ScrollTargetPosition targetPosition = ScrollTargetPosition::OnScreen;
    };

    struct CurrentlyShowingItem {
        engine::Handle<engine::RectTransform> itemRectTransform;
        int itemIndex = 0;
    };

    /// The shown items: consecutive indices, the first shown first.
    class CurrentlyShowing_t {
    public:
        explicit CurrentlyShowing_t(const UIBetterScroll& owner) : _owner(owner) {}

        int NumVisible() const { return static_cast<int>(_currentlyShowingItems.size()); }
        const CurrentlyShowingItem* FirstItem() const;
        const CurrentlyShowingItem* LastItem() const;
        /// -1 when none is shown.
        int FirstVisibleItemIndex() const;
        int LastVisibleItemIndex() const;
        /// Along the list's axis; 0 when none is shown.
        float FirstVisibleItemSize() const;
        float LastVisibleItemSize() const;
        engine::RectTransform* FirstVisibleItemRectTransform() const;
        engine::RectTransform* LastVisibleItemRectTransform() const;
        engine::RectTransform* GetItemRectAtIndex(int index) const;
        bool IsShowingItemIndex(int itemIndex) const;

        void AddItem(engine::RectTransform& rectTransform, int itemIndex, Position position);
        /// Logs an error when the index is not shown.
        void RemoveItem(int itemIndex);
        /// Every shown item moves one index on.
        void MarkItemAddedAtStart();

    private:
        static constexpr const char* kCurrentlyShowingItemsPoolKey = "csipk";

        float SizeOf(const CurrentlyShowingItem* item) const;

        const UIBetterScroll& _owner;
        std::vector<std::unique_ptr<CurrentlyShowingItem>> _currentlyShowingItems;
        SimpleObjectPool<std::unique_ptr<CurrentlyShowingItem>> _currentlyShowingItemsPool{10};
    };

    UIBetterScroll() : CurrentlyShowing(*this) {}

    GameObjectPool& GetGameObjectPool();
    float SpacingBetweenElements() const;
    UITypes::Orientation Orientation() const;

    // Along the axis, in the viewport's space, growing from its start edge towards its end.
    float ViewportStart() const;
    float ViewportEnd() const;
    /// Where the first shown view begins: the far edge of the start spacer.
    float ContentStart() const;
    float ContentEnd() const;
    float StartOf(const engine::RectTransform& view) const;
    float EndOf(const engine::RectTransform& view) const;

    const std::vector<ItemConfig>& ItemConfigs() const { return _itemConfigs; }
    /// Views follow in the next pass.
    void AddItemToEnd(ItemConfig itemConfig);
    /// The shown views stay where they are on screen: the content moves back by as much as the new item pushes them.
    void AddItemToStart(ItemConfig itemConfig);
    /// Gives every view back to the pool, and forgets the items and the scroll target.
    void Clear();

    // A scroll request waits for the next pass, replaces the one before, and does nothing while no view is shown.
    void ScrollToStart(float scrollSpeed = kDefaultScrollSpeed);
    void ScrollToEnd(float scrollSpeed = kDefaultScrollSpeed);
    /// An index outside the list does nothing.
    void ScrollToItemAtIndex(int toItemIndex, ScrollTargetPosition position, float scrollSpeed = kDefaultScrollSpeed);
    const std::optional<ScrollTarget>& PendingScrollTarget() const { return _scrollTarget; }

    void ConfigureItemPool(int maxItemsInPool) { GetGameObjectPool().Configure(maxItemsInPool); }
    void PreloadItemPrefabs(const engine::Prefab& prefab, int count) { GetGameObjectPool().Preload(prefab, count); }

    CurrentlyShowing_t CurrentlyShowing;

private:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    void CreateStartSpacer();
    void ResizeStartSpacer(float by);
    void ResetStartSpacer();
    float AlongAxis(glm::vec2 v) const { return GetDimensionForOrientation(v, Orientation()); }

    void ProcessScrollTarget();
    std::optional<float> EstimateScrollTargetDistance() const;
    void AddViewsAtEnd();
    void AddViewsAtStart();
    void RemoveViews(Position from);
    /// The size of the added view, or none.
    std::optional<float> AddItemView(Position position);

    engine::Handle<GameObjectPool> _gameObjectPool;
    engine::Handle<engine::LinearLayout> _layoutGroup;
    engine::Handle<engine::RectTransform> _startSpacer;
    bool _isMoving = false;
    glm::vec3 _contentPreviousPosition{0};
    glm::vec2 _contentPreviousSize{0};
    bool _newItemsAdded = false;
    std::optional<ScrollTarget> _scrollTarget;
    bool _ready = false;  // The set-up checks passed.
    std::vector<ItemConfig> _itemConfigs;
};

}  // namespace VeskEngineCore::UIUtils
