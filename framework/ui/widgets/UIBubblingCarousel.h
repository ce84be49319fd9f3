// UIBubblingCarousel: a scroll list whose items grow towards the middle of its viewport.
#pragma once

#include <vector>

#include "platform/engine/scene/Prefab.h"
#include "platform/engine/ui/ScrollView.h"

namespace VeskEngineCore {

/// A component on the root of the items' template implements it.
class IUIBubblingCarouselItem {
public:
    static constexpr std::string_view kTypeName = "VeskEngineCore.UIUtils.IUIBubblingCarouselItem";

    virtual ~IUIBubblingCarouselItem() = default;

    virtual engine::RectTransform& RectTransform() = 0;
    virtual engine::Transform& ItemToScale() = 0;
    /// The scale in the very middle.
    virtual float MaxScalingFactor() const = 0;
};

class UIBubblingCarousel : public engine::Component {
public:
    /// The distance from the middle at which items are back at scale 1 is a fraction of half the viewport.
    explicit UIBubblingCarousel(engine::Handle<engine::ScrollView> scrollRect,
                                float scalingStopDistanceFromCenterNormalized = 0.5f)
        : _scrollRect(std::move(scrollRect)),
          _scalingStopDistanceFromCenterNormalized(scalingStopDistanceFromCenterNormalized) {}

    /// Appends an item to the content. A template that is no item fails through Assertions::Verify().
    engine::GameObject& AddNewItem();

protected:
    void Update() override;
    virtual engine::Prefab GetItemPrefab() const = 0;

private:
    engine::Handle<engine::ScrollView> _scrollRect;
    float _scalingStopDistanceFromCenterNormalized;
    std::vector<engine::Handle<engine::GameObject>> _items;
};

}  // namespace VeskEngineCore
