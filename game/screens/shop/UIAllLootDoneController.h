// The notice that stands in for the shop once the player owns every skin.
#pragma once

#include "framework/ui/dialogs/DialogControllerBase.h"

namespace Brindlewick {

class UIAllLootDoneView final : public VeskEngineCore::DialogViewBase {
public:
    void Configure(VeskEngineCore::Action okButtonCallback) { _okButtonCallback = std::move(okButtonCallback); }
    void OnOkButtonClicked() { VeskEngineCore::InvokeIfSet(_okButtonCallback); }

private:
    VeskEngineCore::Action _okButtonCallback;
};

class UIAllLootDoneController final : public VeskEngineCore::DialogControllerBase<UIAllLootDoneView> {
public:
    static constexpr char kPrefabPath[] = "Prefabs/UI/UIAllLootDoneView";

    /// `onClose` runs when the notice has been removed.
    UIAllLootDoneController(Token token, VeskEngineCore::Action onClose)
        : DialogControllerBase(token), _onClose(std::move(onClose)) {}

private:
    std::string GetDialogViewPrefabPath() const override { return kPrefabPath; }
    void ConfigureView() override;

    void HandleButtonCallback();

    VeskEngineCore::Action _onClose;
};

}  // namespace Brindlewick
