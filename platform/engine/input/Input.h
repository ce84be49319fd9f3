// Input: the mouse, fingers and the keyboard, as they stand in the current frame. Main thread only.
#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// The pointer that the left mouse button presses. Fingers have numbers from 0 up.
inline constexpr int kMousePointer = -1;

/// Cancel ends a press without a click: the system has taken the pointer away.
enum class PointerAction { Down, Move, Up, Cancel };

/// Positions are screen points: pixels from the bottom left corner.
struct PointerInput {
    PointerAction action;
    glm::vec2 position;
    int pointer = kMousePointer;
};

struct WheelInput {
    glm::vec2 position;
    /// Positive when the content is to move down or to the right.
    glm::vec2 notches;
};

struct TextInput {
    std::string text;
};

enum class KeyInput { Backspace, Enter };

using InputEvent = std::variant<PointerInput, WheelInput, TextInput, KeyInput>;

struct Touch {
    int pointer;
    glm::vec2 position;
};

class Input {
public:
    /// For the window, or a test. It takes effect at the beginning of the next frame.
    static void Push(InputEvent event);

    /// What has happened since the previous frame, in order.
    static const std::vector<InputEvent>& Events();
    /// Whether the mouse button or a finger went down since the previous frame, even if it is up again.
    static bool WasPressed();

    /// The fingers that are down, the earliest first. The mouse is none of them.
    static const std::vector<Touch>& Touches();
    static bool IsMouseHeld();
    static glm::vec2 MousePosition();
};

}  // namespace engine
