/*
 * Sets the orthographic size in inverse proportion to the screen's aspect, which keeps size times
 * aspect, and so the visible width, constant.
 */
#include "framework/ui/widgets/CameraMaintainWidth.h"

#include "framework/logging/DebugLog.h"
#include "framework/utils/FloatExtensions.h"
#include "platform/engine/render/Screen.h"

namespace VeskEngineCore {

void CameraMaintainWidth::Awake() {
    const auto& [width, height, referenceSize, camera, virtualCamera] = _settings;
    if (!camera && !virtualCamera) DebugLog::LogWarning("No target specified");

    const glm::vec2 screen = engine::Screen::Size();
    const float aspect = screen.x / screen.y;
    if (IsZero(width) || IsZero(height) || IsZero(aspect)) return;

    // With the default 16 by 9 and size 4, a 4 by 3 screen gives 4 * 1.778 / 1.333, about 5.33.
    const float size = referenceSize * (width / height) / aspect;
    if (camera) camera->orthographicSize = size;
    if (virtualCamera) virtualCamera->orthographicSize = size;
}

}  // namespace VeskEngineCore
