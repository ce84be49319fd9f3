/*
 * Fills the settings view and carries out its buttons. ConfigureView hands the view the current
 * switches and a bound handler for each action; the sound handlers then change the audio
 * controller and show the switches as read back from it. The controller stores no switch itself,
 * so each presentation starts from the current settings.
 */
#include "framework/ui/settings/UISettingsControllerBase.h"

#include "framework/services/AppConfig.h"
#include "framework/services/ParloModule.h"
#include "framework/services/audio/AudioController.h"
#include "platform/engine/device/Device.h"

namespace VeskEngineCore {
namespace {

using engine::Device;

/// The all-sound button decides by both switches, not by one of them alone: with only one switch on, deciding by it
/// would switch everything off while the button shows on, and the player would have to press twice to hear a sound.
bool IsAllSoundOn(const IAudioController& audio) {
    return audio.IsSFXOn() && audio.IsMusicOn();
}

// Without an audio controller both sound switches read off, while haptics still comes from the
// preferences. With music on and effects off, this gives volume off and music on.
UISettingsViewBase::SwitchStates ReadSwitches() {
    const auto audio = AudioController::Instance();
    return {.volume = audio && IsAllSoundOn(*audio), .music = audio && audio->IsMusicOn(), .haptics = IsHapticsOn()};
}

// The slash after the host is added here, so a path starts without one.
std::string PageOnWebSite(const std::string& path) {
    return "https://" + AppConfig::Instance()->WebSiteHost() + "/" + path;
}

}  // namespace

void UISettingsController::ConfigureView() {
    // Bind takes pointers to virtual methods, so an override in a derived class runs without being
    // wired anew. The handlers hold the controller weakly, so the listeners do not keep it alive.
    View().Configure({.qid = ParloModule::Instance()->Qid(),
                      .onCloseButtonClicked = Bind(&UISettingsController::HandleCloseButtonClicked),
                      .onVolumeButtonToggled = Bind(&UISettingsController::HandleVolumeButtonToggled),
                      .onMusicButtonToggled = Bind(&UISettingsController::HandleMusicButtonToggled),
                      .onHapticsButtonToggled = Bind(&UISettingsController::HandleHapticsButtonToggled),
                      .onContactUsClicked = Bind(&UISettingsController::HandleContactUsClicked),
                      .onToSClicked = Bind(&UISettingsController::HandleToSClicked),
                      .onPrivacyPolicyClicked = Bind(&UISettingsController::HandlePrivacyPolicyClicked),
                      .initialStates = ReadSwitches()});
}

std::string UISettingsController::TermsOfServiceLink() const {
    return PageOnWebSite("terms-of-service/");
}

std::string UISettingsController::PrivacyPolicyLink() const {
    return PageOnWebSite("privacy-policy/");
}

void UISettingsController::HandleToSClicked() {
    Device::Current().OpenUrl(TermsOfServiceLink());
}

void UISettingsController::HandlePrivacyPolicyClicked() {
    Device::Current().OpenUrl(PrivacyPolicyLink());
}

void UISettingsController::HandleContactUsClicked() {
    // Subject and body go into the URL's query, where their spaces must be escaped.
    Device::Current().OpenUrl("mailto:" + AppConfig::Instance()->SupportMailAddress() +
                              "?subject=" + engine::EscapeUrl("Support Request") +
                              "&body=" + engine::EscapeUrl("I need help with..."));
}

void UISettingsController::HandleMusicButtonToggled() {
    if (const auto audio = AudioController::Instance()) {
        if (audio->IsMusicOn())
            audio->SetMusicOff();
        else
            audio->SetMusicOn();
    }
    View().ShowSwitches(ReadSwitches());  // Either sound button changes what the other one has to show.
}

void UISettingsController::HandleVolumeButtonToggled() {
    if (const auto audio = AudioController::Instance()) {
        if (IsAllSoundOn(*audio)) {
            audio->SetMusicOff();
            audio->SetSFXOff();
        } else {
            audio->SetMusicOn();
            audio->SetSFXOn();
        }
    }
    View().ShowSwitches(ReadSwitches());
}

void UISettingsController::HandleHapticsButtonToggled() {
    // The button's own new state does not reach this handler, so button and preference agree only
    // because the view was configured with the stored value.
    SetHapticsOn(!IsHapticsOn());
}

}  // namespace VeskEngineCore
