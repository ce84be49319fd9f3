// UIDebugSettingsController: the developer's screen, with cheats and a wipe of the player's files.
#pragma once

#include "framework/ui/dialogs/DialogControllerBase.h"
#include "game/screens/settings/UIDebugSettingsView.h"

namespace GameScene {

/// In Production it refuses to open, and fails through Assertions::Verify().
class UIDebugSettingsController final : public VeskEngineCore::DialogControllerBase<UIDebugSettingsView> {
public:
    static constexpr char kPrefabPath[] = "Prefabs/UI/Debug/UIDebugSettingsView";

    /// It is up to `closeCallback` to remove the dialog.
    explicit UIDebugSettingsController(VeskEngineCore::Action closeCallback)
        : _closeCallback(std::move(closeCallback)) {}

private:
    std::string GetDialogViewPrefabPath() const override { return kPrefabPath; }
    void ConfigureView() override;

    VeskEngineCore::Action _closeCallback;
};

}  // namespace GameScene
