/*
 * Measures a rectangle along the world's X and Y axes from its corners, leaving depth out.
 */
#include "framework/utils/RectTransformExtensions.h"

namespace VeskEngineCore {

glm::vec2 GetWorldSpaceDimensions(const engine::RectTransform& rectTransform) {
    const auto [bottomLeft, topLeft, topRight, bottomRight] = rectTransform.WorldCorners();
    return {bottomRight.x - bottomLeft.x, topLeft.y - bottomLeft.y};
}

glm::vec2 GetWorldSpaceCenter(const engine::RectTransform& rectTransform) {
    const auto [bottomLeft, topLeft, topRight, bottomRight] = rectTransform.WorldCorners();
    // Corners at (2, 1) and (6, 5) give the centre (4, 3).
    return {(bottomRight.x + bottomLeft.x) / 2, (bottomRight.y + topRight.y) / 2};
}

}  // namespace VeskEngineCore
