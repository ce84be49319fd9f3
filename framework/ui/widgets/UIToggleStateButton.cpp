#include "framework/ui/widgets/UIToggleStateButton.h"

#include "framework/utils/GameObjectExtensions.h"

namespace VeskEngineCore {
namespace {

void SetAllActive(const UIToggleStateButton::Objects& objects, bool active) {
    for (const auto& object : objects)
        if (object) object->SetActive(active);
}

}  // namespace

void UIToggleStateButton::SetState(bool isOn) {
    _isOn = isOn;
    SetAllActive(_onStateGameObjects, isOn);
    SetAllActive(_offStateGameObjects, !isOn);
}

engine::Button& UIToggleStateButton::Button() const {
    return GetOrAddComponent<engine::Button>(GetGameObject());
}

void UIToggleStateButton::Awake() {
    Keep(Button().Clicked.Subscribe([this] {
        SetState(!_isOn);
        OnButtonStateToggled.Raise(_isOn);
    }));
    SetState(_isOn);
}

}  // namespace VeskEngineCore
