// UIToggleStateButton: makes its object's button an on/off switch, which shows one of two sets of objects.
#pragma once

#include <vector>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Controls.h"

namespace VeskEngineCore {

class UIToggleStateButton final : public engine::Component {
public:
    using Objects = std::vector<engine::Handle<engine::GameObject>>;

    explicit UIToggleStateButton(Objects onStateGameObjects = {}, Objects offStateGameObjects = {}, bool isOn = false)
        : _isOn(isOn),
          _onStateGameObjects(std::move(onStateGameObjects)),
          _offStateGameObjects(std::move(offStateGameObjects)) {}

    bool IsOn() const { return _isOn; }
    /// Raises no event.
    void SetState(bool isOn);
    /// Its object's, added when that has none.
    engine::Button& Button() const;

    /// Raised by a click, with the new state.
    base::Event<bool> OnButtonStateToggled;

private:
    void Awake() override;

    bool _isOn;
    Objects _onStateGameObjects;
    Objects _offStateGameObjects;
};

}  // namespace VeskEngineCore
