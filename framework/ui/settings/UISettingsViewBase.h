// UISettingsViewBase: the view of the settings screen that every app has.
#pragma once

#include <string>
#include <vector>

#include "framework/ui/dialogs/DialogViewBase.h"
#include "framework/ui/widgets/UIToggleStateButton.h"
#include "framework/utils/Action.h"
#include "platform/engine/ui/Graphics.h"

namespace VeskEngineCore {

// It reads no settings itself: their states come in through Configure and ShowSwitches, and clicks
// go out through the actions.
class UISettingsViewBase : public DialogViewBase {
public:
    /// Only the label is required.
    struct Parts {
        // Configure uses it without a test, unlike the buttons.
        engine::Handle<engine::Label> qidText;
        // Each of them runs the same close action.
        std::vector<engine::Handle<engine::Button>> closeButtons;
        engine::Handle<UIToggleStateButton> volumeToggleButton;
        engine::Handle<UIToggleStateButton> musicToggleButton;
        engine::Handle<UIToggleStateButton> hapticsToggleButton;
        engine::Handle<engine::Button> contactUsButton;
        engine::Handle<engine::Button> termsOfServiceButton;
        engine::Handle<engine::Button> privacyPolicyButton;
    };

    // Passed as a whole after a sound toggle, since one press can change what two buttons show.
    struct SwitchStates {
        /// Music and effects together.
        bool volume = false;
        bool music = false;
        bool haptics = false;
    };

    /// Any action may be empty.
    struct Config {
        std::string qid;
        Action onCloseButtonClicked;
        Action onVolumeButtonToggled;
        Action onMusicButtonToggled;
        Action onHapticsButtonToggled;
        Action onContactUsClicked;
        Action onToSClicked;
        Action onPrivacyPolicyClicked;
        // Shown before the buttons are wired.
        SwitchStates initialStates;
    };

    explicit UISettingsViewBase(Parts parts) : _parts(std::move(parts)) {}

    // An override has to call this one, or the buttons stay unwired.
    virtual void Configure(const Config& config);
    /// Runs no action.
    void ShowSwitches(const SwitchStates& states);
    /// Unwires the buttons first.
    void Hide() override;

private:
    // Skips a button that is absent, so a template can leave it out.
    void Listen(const engine::Handle<engine::Button>& button, const Action& action);
    void Listen(const engine::Handle<UIToggleStateButton>& button, const Action& action);

    Parts _parts;
    // One entry for each wired button; dropping an entry ends its wiring.
    std::vector<base::Subscription> _listeners;
};

}  // namespace VeskEngineCore
