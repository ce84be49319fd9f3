// Draggable2D: lets the player drag its object in the plane of the screen, with one finger or the mouse.
#pragma once

#include "base/events/Event.h"
#include "platform/engine/ui/EventSystem.h"

namespace VeskEngineCore {

/// The object needs a collider, and the scene a main camera and an event system.
class Draggable2D final : public engine::Component, public engine::IPointerHandler {
public:
    /// With snapping, the object's origin sits under the finger instead of the point that was grabbed.
    explicit Draggable2D(bool snapToFingerWhenDragging = false) : _snapToFingerWhenDragging(snapToFingerWhenDragging) {}

    bool IsDragging() const { return _isDragging; }
    /// On a change, raises the matching event.
    void SetIsDragging(bool isDragging);

    bool CanDrag() const { return _canDrag; }
    /// Forbidding it ends a drag.
    void SetCanDrag(bool canDrag);

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& /*event*/) override { SetIsDragging(false); }

    base::Event<> OnStartDrag;
    base::Event<> OnEndDrag;

private:
    void Update() override { ProcessDrag(); }
    void ProcessDrag();

    bool _snapToFingerWhenDragging;
    bool _isDragging = false;
    bool _canDrag = true;
    glm::vec2 _offsetFromFinger{0};
};

}  // namespace VeskEngineCore
