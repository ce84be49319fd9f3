/*
 * Turns pointer and wheel input into changes of the content's local position, the state that its
 * methods share. While a drag lasts, OnDrag places the content and LateUpdate measures its
 * velocity; afterwards LateUpdate lets Glide spend that velocity. Limited finds the ends, and
 * MoveContent leaves alone an axis that does not scroll.
 */
#include "platform/engine/ui/ScrollView.h"

#include <cmath>

#include "platform/engine/Time.h"

namespace engine {
namespace {

// The seconds in which each falls to about a third.
constexpr float kGlideSeconds = 0.45f;
constexpr float kSpringSeconds = 0.09f;
constexpr float kVelocityMemorySeconds = 0.06f;

/// How far the content follows the finger beyond an end.
constexpr float kStretch = 0.35f;
constexpr float kRestingSpeed = 2, kFastSpeed = 100;
constexpr float kRestingDistance = 0.2f;

}  // namespace

bool ScrollView::CatchPress() {
    return glm::length(std::exchange(velocity, {})) > kFastSpeed;
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    if (!content || !viewport) return;
    _dragging = true;
    _previousPosition = ContentPosition();
    // Holds on to the point that was gripped: content at 50 and pointer at 20 give 30, so a
    // pointer at 25 later asks for 55.
    _grip = _previousPosition - InViewport(event.position);
    velocity = {};
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!_dragging) return;
    const glm::vec2 wanted = InViewport(event.position) + _grip;
    // A pull of 100 units beyond an end shows as 35 in an elastic view and as 0 in a clamped one.
    MoveContent(glm::mix(Limited(wanted), wanted, movementType == MovementType::Elastic ? kStretch : 0));
}

void ScrollView::OnScroll(const PointerEvent& event) {
    if (!content || !viewport) return;
    // A plain wheel also turns a view that only scrolls sideways.
    const glm::vec2 delta = event.scrollDelta * scrollSensitivity;
    const glm::vec2 wanted = ContentPosition() + glm::vec2(delta.x + (vertical ? 0 : delta.y), -delta.y);
    MoveContent(movementType == MovementType::Clamped ? Limited(wanted) : wanted);
}

void ScrollView::LateUpdate() {
    const float seconds = std::min(Time::UnscaledDeltaTime(), Time::kMaxDeltaTime);
    if (!content || !viewport || seconds <= 0) return;
    if (_dragging) {
        const glm::vec2 moved = ContentPosition() - std::exchange(_previousPosition, ContentPosition());
        // The old velocity's weight follows the frame time, about 0.76 at 1/60 s, so that the
        // smoothing lasts equally long at any frame rate.
        velocity = glm::mix(moved / seconds, velocity, std::exp(-seconds / kVelocityMemorySeconds));
    } else {
        Glide(seconds);
    }
}

void ScrollView::OnDisable() {
    _dragging = false;
    velocity = {};
}

void ScrollView::Glide(float seconds) {
    const glm::vec2 wanted = ContentPosition() + velocity * seconds, limited = Limited(wanted);
    const bool springs = movementType == MovementType::Elastic && glm::distance(wanted, limited) > kRestingDistance;
    MoveContent(springs ? glm::mix(limited, wanted, std::exp(-seconds / kSpringSeconds)) : limited);

    velocity *= std::exp(-seconds / (wanted == limited ? kGlideSeconds : kSpringSeconds / 2));
    if (glm::length(velocity) < kRestingSpeed) velocity = {};
}

glm::vec2 ScrollView::ContentPosition() const {
    return content->GetTransform().localPosition;
}

void ScrollView::MoveContent(glm::vec2 position) {
    glm::vec3& local = content->GetTransform().localPosition;
    if (horizontal) local.x = position.x;
    if (vertical) local.y = position.y;
}

glm::vec2 ScrollView::Limited(glm::vec2 position) const {
    if (movementType == MovementType::Unrestricted) return position;
    const Rect view = viewport->GetRect(), rect = content->GetRect();
    // A view of 0 to 100 and content of 0 to 300 give -200 and 0. Content of 0 to 40 gives 60 and
    // 0, the wrong way round; the outer min then picks 0 for x, the left, and the outer max picks
    // 60 for y, the top.
    const glm::vec2 lowest = view.max - rect.max, highest = view.min - rect.min;
    return {horizontal ? std::min(std::max(position.x, lowest.x), highest.x) : position.x,
            vertical ? std::max(std::min(position.y, highest.y), lowest.y) : position.y};
}

glm::vec2 ScrollView::InViewport(glm::vec2 screenPoint) const {
    return Canvas::ToScreen(viewport->GetGameObject()).Inverse() * screenPoint;
}

}  // namespace engine
