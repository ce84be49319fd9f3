// The pointer, for what is worked with one finger.
#pragma once

#include <glm/vec2.hpp>
#include <optional>

namespace VeskEngineCore {

/// The screen point of the only finger that is down, or else of the mouse while its button is held.
std::optional<glm::vec2> SinglePointerPosition();

}  // namespace VeskEngineCore
