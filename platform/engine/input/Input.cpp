/*
 * Gathers events as they are pushed and, in the Input phase of each frame, turns them into the
 * state that the getters report until the next such phase. Push() only appends to a queue;
 * BeginFrame() takes the queue over as the frame's events and replays the pointer ones, in order,
 * on the mouse and the touches.
 */
#include "platform/engine/input/Input.h"

#include <algorithm>
#include <utility>

#include "base/process/Global.h"
#include "platform/engine/Application.h"

namespace engine {
namespace {

struct InputState {
    void BeginFrame() {
        // The exchange leaves the queue empty, so an event is reported in one frame only.
        events = std::exchange(queued, {});
        wasPressed = false;
        for (const InputEvent& event : events)
            if (const auto* input = std::get_if<PointerInput>(&event)) Apply(*input);
    }

    void Apply(const PointerInput& input) {
        const bool down = input.action == PointerAction::Down, moved = input.action == PointerAction::Move;
        wasPressed |= down;
        if (input.pointer == kMousePointer) {
            mousePosition = input.position;
            // Up and Cancel both release the button; a Move leaves it as it was.
            if (!moved) mouseHeld = down;
            return;
        }
        // A Down also drops an older touch of the same pointer, so a finger is never listed twice,
        // even if its Up was lost.
        if (!moved) std::erase_if(touches, [&](const Touch& touch) { return touch.pointer == input.pointer; });
        if (down) touches.push_back({input.pointer, input.position});
        for (Touch& touch : touches)
            if (touch.pointer == input.pointer) touch.position = input.position;
    }

    std::vector<InputEvent> queued, events;
    std::vector<Touch> touches;
    glm::vec2 mousePosition{0};
    bool mouseHeld = false;
    bool wasPressed = false;
    base::Subscription everyFrame = Application::On(FramePhase::Input).Subscribe([this] { BeginFrame(); });
};

InputState& State() {
    return base::Global<InputState>();
}

}  // namespace

void Input::Push(InputEvent event) {
    State().queued.push_back(std::move(event));
}

const std::vector<InputEvent>& Input::Events() {
    return State().events;
}

bool Input::WasPressed() {
    return State().wasPressed;
}

const std::vector<Touch>& Input::Touches() {
    return State().touches;
}

bool Input::IsMouseHeld() {
    return State().mouseHeld;
}

glm::vec2 Input::MousePosition() {
    return State().mousePosition;
}

}  // namespace engine
