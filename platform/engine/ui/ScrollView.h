// ScrollView: moves its content inside its viewport, by drag, wheel and inertia.
#pragma once

#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"

namespace engine {

/// What happens at the ends of the content.
enum class MovementType { Unrestricted, Elastic, Clamped };

/// It moves the content by its local position, which others may change too. Content that is smaller than the viewport
/// rests at the top left.
class ScrollView : public UIElement, public IDragHandler, public IScrollHandler {
public:
    bool IsDragging() const { return _dragging; }

    bool TakesPointer() const override { return true; }
    /// Stops the glide. A press that stops a fast one does nothing else.
    bool CatchPress() override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& /*event*/) override { _dragging = false; }
    /// Moves the content at once, by the delta times the sensitivity. Only a clamped view stops it at the ends.
    void OnScroll(const PointerEvent& event) override;

    Handle<RectTransform> viewport;
    /// A child of the viewport.
    Handle<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float scrollSensitivity = 1;
    /// Of the content, in units a second.
    glm::vec2 velocity{0};

protected:
    /// Inertia, and the way back from beyond an end.
    void LateUpdate() override;
    void OnDisable() override;

private:
    glm::vec2 ContentPosition() const;
    void MoveContent(glm::vec2 position);
    /// The nearest position of the content that is not beyond an end.
    glm::vec2 Limited(glm::vec2 position) const;
    glm::vec2 InViewport(glm::vec2 screenPoint) const;
    void Glide(float seconds);

    bool _dragging = false;
    glm::vec2 _grip{0};  // The content's position, less the pointer's.
    glm::vec2 _previousPosition{0};
};

}  // namespace engine
