#include "framework/ui/widgets/UIExpandLayoutElement.h"

#include "framework/logging/DebugLog.h"
#include "framework/utils/GameObjectExtensions.h"

namespace VeskEngineCore {

void UIExpandLayoutElement::Start() {
    auto& element = GetOrAddComponent<engine::LayoutElement>(GetGameObject());
    const engine::GameObject* parent = GetGameObject().Parent();
    if (!parent) {
        DebugLog::LogWarning("Cannot find parent of game-object: " + GetGameObject().Name());
        return;
    }
    const auto* parentRect = parent->GetComponentInParent<engine::RectTransform>();
    if (!parentRect) {
        DebugLog::LogWarning("Cannot find parent rect-transform component for expanding layout-element");
        return;
    }

    if (_expandType == UITypes::Orientation::Vertical)
        element.minHeight = element.preferredHeight = parentRect->Size().y;
    else
        element.minWidth = element.preferredWidth = parentRect->Size().x;
}

}  // namespace VeskEngineCore
