/*
 * Shows the settings and turns clicks into the actions it was given. Configure writes the label
 * and the switches and then wires the buttons; the subscriptions in _listeners keep them wired
 * until Hide or the next Configure clears them.
 */
#include "framework/ui/settings/UISettingsViewBase.h"

namespace VeskEngineCore {

void UISettingsViewBase::Configure(const Config& config) {
    _parts.qidText->SetText(config.qid);
    ShowSwitches(config.initialStates);

    // A view configured twice without a Hide between would otherwise run the old actions beside
    // the new ones.
    _listeners.clear();
    for (const auto& button : _parts.closeButtons) Listen(button, config.onCloseButtonClicked);
    Listen(_parts.volumeToggleButton, config.onVolumeButtonToggled);
    Listen(_parts.musicToggleButton, config.onMusicButtonToggled);
    Listen(_parts.hapticsToggleButton, config.onHapticsButtonToggled);
    Listen(_parts.contactUsButton, config.onContactUsClicked);
    Listen(_parts.termsOfServiceButton, config.onToSClicked);
    Listen(_parts.privacyPolicyButton, config.onPrivacyPolicyClicked);
}

void UISettingsViewBase::ShowSwitches(const SwitchStates& states) {
    if (_parts.volumeToggleButton) _parts.volumeToggleButton->SetState(states.volume);
    if (_parts.musicToggleButton) _parts.musicToggleButton->SetState(states.music);
    if (_parts.hapticsToggleButton) _parts.hapticsToggleButton->SetState(states.haptics);
}

void UISettingsViewBase::Hide() {
    _listeners.clear();
    DialogViewBase::Hide();
}

void UISettingsViewBase::Listen(const engine::Handle<engine::Button>& button, const Action& action) {
    if (button) _listeners.push_back(button->Clicked.Subscribe(action));
}

void UISettingsViewBase::Listen(const engine::Handle<UIToggleStateButton>& button, const Action& action) {
    // The wrapper itself is never empty, so an empty action has to be stopped here. It copies the
    // action, because the config need not outlive Configure.
    if (button && action) _listeners.push_back(button->OnButtonStateToggled.Subscribe([action](bool) { action(); }));
}

}  // namespace VeskEngineCore
