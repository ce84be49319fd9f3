/*
 * Holds the screen's size in one process-wide state, from which the scale is worked out anew at
 * each call.
 */
#include "platform/engine/render/Screen.h"

#include <glm/common.hpp>

#include "base/process/Global.h"
#include "platform/engine/SystemInfo.h"

namespace engine {
namespace {

struct ScreenState {
    glm::ivec2 size{450, 800};
};

}  // namespace

glm::ivec2 Screen::Size() {
    return base::Global<ScreenState>().size;
}

void Screen::SetSize(glm::ivec2 size) {
    // Keeps Scale() above zero, as callers divide by it.
    size = glm::max(size, 1);
    base::Global<ScreenState>().size = size;
    SystemInfo::Modify([size](SystemInfo& info) {
        info.screenWidth = size.x;
        info.screenHeight = size.y;
    });
}

float Screen::Scale() {
    const glm::vec2 scales = glm::vec2(Size()) / kReferenceSize;
    // At 900 x 2000 the scales are 1 and 1.25, so 1 is used.
    return glm::min(scales.x, scales.y);
}

}  // namespace engine
