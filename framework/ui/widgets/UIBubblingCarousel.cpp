#include "framework/ui/widgets/UIBubblingCarousel.h"

#include "framework/utils/FloatExtensions.h"
#include "framework/utils/GameObjectExtensions.h"
#include "framework/utils/RectTransformExtensions.h"

namespace VeskEngineCore {

engine::GameObject& UIBubblingCarousel::AddNewItem() {
    const engine::Prefab prefab = GetItemPrefab();
    GetRequiredComponent<IUIBubblingCarouselItem>(prefab.Prototype());
    return *_items.emplace_back(prefab.Instantiate(&_scrollRect->content->GetGameObject()));
}

void UIBubblingCarousel::Update() {
    const int axis = _scrollRect->horizontal ? 0 : 1;
    const engine::RectTransform& viewport = *_scrollRect->viewport;
    const float center = GetWorldSpaceCenter(viewport)[axis];
    const float reach = Abs(GetWorldSpaceDimensions(viewport)[axis] / 2) * _scalingStopDistanceFromCenterNormalized;

    std::erase_if(_items, [](const auto& object) { return !object; });
    for (const auto& object : _items) {
        auto& item = GetRequiredComponent<IUIBubblingCarouselItem>(*object);
        const float distance = Abs(item.RectTransform().GetTransform().Position()[axis] - center);
        const float nearness = distance < reach ? 1 - distance / reach : 0;
        item.ItemToScale().localScale = glm::vec3(1 + (item.MaxScalingFactor() - 1) * nearness);
    }
}

}  // namespace VeskEngineCore
