/*
 * Routes each input event to a handler component, found by walking up from the object under the
 * pointer. A press stores its handlers in _press, and moves and the release go to those, wherever
 * the pointer is by then. Text and keys go to _focused, which each new press sets anew. Callbacks
 * may destroy objects or disable this system, so targets are held as handles, and _press is tested
 * again after callbacks.
 */
#include "platform/engine/ui/EventSystem.h"

#include "platform/engine/Console.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/ui/Canvas.h"

namespace engine {
namespace {

// In canvas units.
constexpr float kDragThreshold = 20;
constexpr float kWheelNotch = 80;

/// The nearest enabled component at or above `object` that is a `THandler`.
template <typename THandler>
Handle<Component> FindHandler(const GameObject* object) {
    // The object nearest to the hit wins, so a press on an image inside a button reaches the
    // button.
    for (; object; object = object->Parent())
        for (Component* component : object->GetComponents<Component>())
            if (component->IsActiveAndEnabled() && dynamic_cast<THandler*>(component)) return component;
    return {};
}

/// Does nothing when the component has been destroyed or disabled meanwhile.
template <typename THandler, typename... Parameters>
void Send(const Handle<Component>& target, void (THandler::*callback)(Parameters...), const auto&... arguments) {
    if (!target || !target->IsActiveAndEnabled()) return;
    // The cast to a reference needs a target that was found for this same interface; another would
    // throw.
    RunLogged([&] { (dynamic_cast<THandler&>(*target).*callback)(arguments...); });
}

GameObject* ColliderAt(glm::vec2 screenPoint) {
    const Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    const Collider* nearest = nullptr;
    for (const Collider* collider : Collider::Enabled()) {
        // Nearest means the greatest z, and of equals the later in the list wins. The cheap depth
        // test comes first.
        const bool nearer = !nearest || collider->GetTransform().Position().z >= nearest->GetTransform().Position().z;
        if (nearer && collider->Contains(camera->ScreenToWorldPoint(screenPoint))) nearest = collider;
    }
    return nearest ? &nearest->GetGameObject() : nullptr;
}

}  // namespace

GameObject* EventSystem::ObjectAt(glm::vec2 screenPoint) {
    if (!Rect{{0, 0}, Screen::Size()}.Contains(screenPoint)) return nullptr;
    GameObject* element = Canvas::ObjectAt(screenPoint);
    return element ? element : ColliderAt(screenPoint);
}

void EventSystem::Process(const InputEvent& event) {
    std::visit([this](const auto& input) { Dispatch(input); }, event);
}

void StandaloneInputModule::Update() {
    auto* system = GetGameObject().GetComponent<EventSystem>();
    if (!system || !system->IsActiveAndEnabled()) return;
    for (const InputEvent& event : Input::Events()) system->Process(event);
}

void EventSystem::OnDisable() {
    // There is no current pointer position here, so the press ends where it began, without a
    // click.
    if (_press) EndPress({_press->position, _press->position}, false);
}

void EventSystem::Dispatch(const PointerInput& input) {
    if (_press && _press->pointer != input.pointer) return;
    if (_press) {
        const PointerEvent event{input.position, _press->position};
        // A release also moves first, so the dragged object hears the last position before its
        // drag ends.
        if (input.action == PointerAction::Move || input.action == PointerAction::Up) MovePress(event);
        // Only Up may click. A second Down of the same pointer ends the old press before it begins
        // a new one.
        if (_press && input.action != PointerAction::Move) EndPress(event, input.action == PointerAction::Up);
    }
    if (input.action == PointerAction::Down) BeginPress(input);
}

void EventSystem::Dispatch(const WheelInput& input) {
    const PointerEvent event{input.position, input.position, input.notches * kWheelNotch};
    Send(FindHandler<IScrollHandler>(ObjectAt(input.position)), &IScrollHandler::OnScroll, event);
}

void EventSystem::Dispatch(const TextInput& input) {
    Send(_focused, &IKeyboardHandler::OnText, input.text);
}

void EventSystem::Dispatch(KeyInput key) {
    Send(_focused, &IKeyboardHandler::OnKey, key);
}

void EventSystem::BeginPress(const PointerInput& input) {
    const GameObject* hit = ObjectAt(input.position);
    // The two may differ: a button in a draggable list is pressed while the list waits for a drag.
    Press press{input.pointer, input.position, FindHandler<IPointerHandler>(hit), FindHandler<IDragHandler>(hit)};
    if (press.dragged && dynamic_cast<IDragHandler&>(*press.dragged).CatchPress()) press.pressed = nullptr;
    // With no handler for it, a press is not held, and other pointers stay free.
    if (press.pressed || press.dragged) _press = press;

    const auto unfocused = std::exchange(_focused, FindHandler<IKeyboardHandler>(hit));
    if (unfocused != _focused) Send(unfocused, &IKeyboardHandler::OnFocusChanged, false);
    // Sent even when the focus stays, so a field whose edit ended with Enter starts again on a
    // press.
    Send(_focused, &IKeyboardHandler::OnFocusChanged, true);
    Send(press.pressed, &IPointerHandler::OnPointerDown, PointerEvent{input.position, input.position});
}

void EventSystem::MovePress(const PointerEvent& event) {
    const Handle<Component> dragged = _press->dragged;  // A handler may end the press.
    if (!dragged) return;
    if (!_press->dragging) {
        // The threshold grows with the screen's scale: at a scale of 1.5 a drag begins 30 screen
        // units from the press.
        if (glm::distance(event.position, event.pressPosition) < kDragThreshold * Screen::Scale()) return;
        _press->dragging = true;
        // Once a drag begins, a different pressed object is released and forgotten, so EndPress()
        // cannot release it twice. A slider is both, and stays pressed.
        if (_press->pressed != _press->dragged)
            Send(std::exchange(_press->pressed, {}), &IPointerHandler::OnPointerUp, event);
        Send(dragged, &IDragHandler::OnBeginDrag, event);
    }
    Send(dragged, &IDragHandler::OnDrag, event);
}

void EventSystem::EndPress(const PointerEvent& event, bool mayClick) {
    // Emptied before the callbacks, so one that disables this system does not end the press again.
    const Press press = *std::exchange(_press, std::nullopt);
    // Decided before OnPointerUp, whose handler may change what lies there. Handlers are compared,
    // not objects, so releasing on another child of the same button still clicks.
    const bool clicked =
        mayClick && !press.dragging && FindHandler<IPointerHandler>(ObjectAt(event.position)) == press.pressed;
    Send(press.pressed, &IPointerHandler::OnPointerUp, event);
    if (press.dragging) Send(press.dragged, &IDragHandler::OnEndDrag, event);
    if (clicked) Send(press.pressed, &IPointerHandler::OnPointerClick, event);
}

}  // namespace engine
