// EventSystem: hands the pointer and the keyboard to the objects under them. Without one, no control reacts.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/input/Input.h"
#include "platform/engine/scene/GameObject.h"

namespace engine {

struct PointerEvent {
    /// Screen points.
    glm::vec2 position{0};
    glm::vec2 pressPosition{0};
    /// Of the wheel, in canvas units: how far the content is to move down or to the right.
    glm::vec2 scrollDelta{0};
};

// A component implements what it wants to hear. An event goes to the topmost object that takes the pointer (a UI
// element, or else a collider), or to the nearest of its ancestors that has an enabled handler.

class IPointerHandler {
public:
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    /// Follows every OnPointerDown(): wherever the pointer is released, or when another object begins to drag it.
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    /// Pressed and released on this object, with no drag between.
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}

protected:
    ~IPointerHandler() = default;
};

class IDragHandler {
public:
    /// Hears every press on its object or below it. True keeps the press from what was pressed.
    virtual bool CatchPress() { return false; }
    virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent& /*event*/) {}

protected:
    ~IDragHandler() = default;
};

class IScrollHandler {
public:
    virtual void OnScroll(const PointerEvent& event) = 0;

protected:
    ~IScrollHandler() = default;
};

/// Has the keyboard from a press on it until a press elsewhere.
class IKeyboardHandler {
public:
    virtual void OnFocusChanged(bool focused) = 0;
    virtual void OnText(const std::string& text) = 0;
    virtual void OnKey(KeyInput key) = 0;

protected:
    ~IKeyboardHandler() = default;
};

/// Hears the input that an input module on its object hands it. While one pointer holds a control the others are
/// ignored, so that two fingers cannot work two buttons at once.
class EventSystem : public Component {
public:
    /// The object that a press at that screen point lands on, or null.
    static GameObject* ObjectAt(glm::vec2 screenPoint);

    /// Hands one event of the frame's input to the objects it is for.
    void Process(const InputEvent& event);

protected:
    void OnDisable() override;

private:
    struct Press {
        int pointer;
        glm::vec2 position;
        Handle<Component> pressed;
        Handle<Component> dragged;
        bool dragging = false;
    };

    void Dispatch(const PointerInput& input);
    void Dispatch(const WheelInput& input);
    void Dispatch(const TextInput& input);
    void Dispatch(KeyInput key);
    void BeginPress(const PointerInput& input);
    void MovePress(const PointerEvent& event);
    void EndPress(const PointerEvent& event, bool mayClick);

    std::optional<Press> _press;
    Handle<Component> _focused;
};

/// Reads each frame's pointer, wheel and keyboard input, in the order it came, and hands it to the enabled event
/// system on its object. Without one, the event system hears nothing.
class StandaloneInputModule : public Component {
protected:
    void Update() override;
};

}  // namespace engine
