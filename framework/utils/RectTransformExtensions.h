// Where a UI rectangle lies in world space.
#pragma once

#include "platform/engine/ui/RectTransform.h"

namespace VeskEngineCore {

/// Its width and height.
glm::vec2 GetWorldSpaceDimensions(const engine::RectTransform& rectTransform);
glm::vec2 GetWorldSpaceCenter(const engine::RectTransform& rectTransform);

}  // namespace VeskEngineCore
