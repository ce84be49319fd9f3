// Screen: the part of the window that the app draws on. Its points are pixels from the bottom left corner.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Screen {
public:
    /// The size for which the UI is laid out and its art is drawn.
    static constexpr glm::vec2 kReferenceSize{900, 1600};

    /// 450 x 800 until somebody sets it.
    static glm::ivec2 Size();
    /// For the window, or a test. SystemInfo learns of it too.
    static void SetSize(glm::ivec2 size);
    /// Pixels per unit of the reference size, such that all of that fits.
    static float Scale();
};

}  // namespace engine
