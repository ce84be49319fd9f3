// The controller of the settings screen that every app has: sound, music and haptics, support, and the legal pages.
#pragma once

#include "framework/ui/dialogs/DialogControllerBase.h"
#include "framework/ui/settings/HapticsSetting.h"
#include "framework/ui/settings/UISettingsViewBase.h"

namespace VeskEngineCore {

/// It needs the AppConfig and the ParloModule. Without an audio controller the sound switches stay off. Derive from
/// UISettingsControllerBase.
class UISettingsController : public DialogControllerBase<UISettingsViewBase> {
public:
    using DialogControllerBase::DialogControllerBase;

protected:
    void ConfigureView() override;

    virtual std::string TermsOfServiceLink() const;
    virtual std::string PrivacyPolicyLink() const;

    virtual void HandleCloseButtonClicked() { RemoveDialog(); }
    virtual void HandleToSClicked();
    virtual void HandlePrivacyPolicyClicked();
    virtual void HandleContactUsClicked();
    virtual void HandleMusicButtonToggled();
    /// Switches music and effects off if both are on, and otherwise both on.
    virtual void HandleVolumeButtonToggled();
    virtual void HandleHapticsButtonToggled();
};

template <std::derived_from<UISettingsViewBase> T>
class UISettingsControllerBase : public UISettingsController {
public:
    using UISettingsController::UISettingsController;

    T& View() const { return dynamic_cast<T&>(UntypedView()); }
};

}  // namespace VeskEngineCore
