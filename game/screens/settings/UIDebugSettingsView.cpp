/*
 * Joins the developer's controls to the callbacks in a stored configuration. Configure() drops the
 * old subscriptions, stores the new callbacks and subscribes to each control that is present. The
 * subscriptions all live in one list, and emptying it when the view is hidden, destroyed or
 * configured again unwires everything at once.
 */
#include "game/screens/settings/UIDebugSettingsView.h"

namespace GameScene {

void UIDebugSettingsView::Configure(const Config& config, bool isEasyGrabOn) {
    // Without this, a second Configure() would leave two subscriptions on each button, and one tap
    // on the button for 10 would add 20.
    RemoveAllListeners();
    _config = config;
    // The controls call what the stored configuration holds when they are used.
    const auto invoke = [this](VeskEngineCore::Action Config::*callback) {
        // Takes and ignores whatever arguments an event sends, so that the same lambda serves both
        // the toggle and the buttons.
        return [this, callback](auto&&...) { VeskEngineCore::InvokeIfSet(_config.*callback); };
    };
    if (const auto& toggle = _parts.easyGrabToggle) {
        // Set before subscribing, so that showing the stored state can never run the toggle
        // callback and flip the cheat.
        toggle->SetOn(isEasyGrabOn);
        _listeners.push_back(toggle->ValueChanged.Subscribe(invoke(&Config::toggleEasyGrabCallback)));
    }

    const auto listen = [&](const engine::Handle<engine::Button>& button, VeskEngineCore::Action Config::*callback) {
        if (button) _listeners.push_back(button->Clicked.Subscribe(invoke(callback)));
    };
    listen(_parts.add1SCButton, &Config::add1SCCallback);
    listen(_parts.add10SCButton, &Config::add10SCCallback);
    listen(_parts.add100SCButton, &Config::add100SCCallback);
    listen(_parts.clearUserDataButton, &Config::clearUserDataCallback);
    listen(_parts.grantAllCostumesButton, &Config::grantAllCostumesCallback);
    for (const auto& button : _parts.closeButtons) listen(button, &Config::closeCallback);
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
