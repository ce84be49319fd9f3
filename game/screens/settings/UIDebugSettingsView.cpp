#include "game/screens/settings/UIDebugSettingsView.h"

namespace GameScene {

void UIDebugSettingsView::Configure(const Config& config, bool isEasyGrabOn) {
    RemoveAllListeners();
    if (const auto& toggle = _parts.easyGrabToggle) {
        toggle->SetOn(isEasyGrabOn);
        _listeners.push_back(toggle->ValueChanged.Subscribe(
            [callback = config.toggleEasyGrabCallback](bool) { VeskEngineCore::InvokeIfSet(callback); }));
    }

    const auto listen = [this](const engine::Handle<engine::Button>& button, const VeskEngineCore::Action& callback) {
        if (button) _listeners.push_back(button->Clicked.Subscribe(callback));
    };
    listen(_parts.add1SCButton, config.add1SCCallback);
    listen(_parts.add10SCButton, config.add10SCCallback);
    listen(_parts.add100SCButton, config.add100SCCallback);
    listen(_parts.clearUserDataButton, config.clearUserDataCallback);
    listen(_parts.grantAllCostumesButton, config.grantAllCostumesCallback);
    for (const auto& button : _parts.closeButtons) listen(button, config.closeCallback);
}

void UIDebugSettingsView::Hide() {
    RemoveAllListeners();
    DialogViewBase::Hide();
}

void UIDebugSettingsView::RemoveAllListeners() {
    _listeners.clear();
}

void UIDebugSettingsView::OnDestroy() {
    RemoveAllListeners();
}

}  // namespace GameScene
