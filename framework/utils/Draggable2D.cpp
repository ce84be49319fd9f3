#include "framework/utils/Draggable2D.h"

#include "framework/utils/SinglePointer.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/Transform.h"

namespace VeskEngineCore {

void Draggable2D::SetIsDragging(bool isDragging) {
    if (std::exchange(_isDragging, isDragging) != isDragging) (isDragging ? OnStartDrag : OnEndDrag).Raise();
}

void Draggable2D::SetCanDrag(bool canDrag) {
    _canDrag = canDrag;
    if (!canDrag) SetIsDragging(false);
}

void Draggable2D::OnPointerDown(const engine::PointerEvent& event) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!_canDrag || !camera) return;

    _offsetFromFinger = glm::vec2(GetTransform().Position()) - camera->ScreenToWorldPoint(event.position);
    SetIsDragging(true);
}

void Draggable2D::ProcessDrag() {
    const engine::Camera* camera = engine::Camera::Main();
    const auto pointer = SinglePointerPosition();
    if (!_isDragging || !camera || !pointer) return;

    glm::vec2 position = camera->ScreenToWorldPoint(*pointer);
    if (!_snapToFingerWhenDragging) position += _offsetFromFinger;
    GetTransform().SetPosition({position, GetTransform().Position().z});
}

}  // namespace VeskEngineCore
