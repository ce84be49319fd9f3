/*
 * Asks for touches before the mouse; with two fingers down, only a held mouse button still gives a
 * point.
 */
#include "framework/utils/SinglePointer.h"

#include "platform/engine/input/Input.h"

namespace VeskEngineCore {

std::optional<glm::vec2> SinglePointerPosition() {
    using engine::Input;
    if (Input::Touches().size() == 1) return Input::Touches().front().position;
    if (Input::IsMouseHeld()) return Input::MousePosition();
    return std::nullopt;
}

}  // namespace VeskEngineCore
