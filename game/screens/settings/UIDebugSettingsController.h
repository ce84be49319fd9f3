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
    UIDebugSettingsController(Token token, VeskEngineCore::Action closeCallback)
        : DialogControllerBase(token), _closeCallback(std::move(closeCallback)) {}

    /// The stored easy-grab cheat, which reads false in Production.
    bool EasyGrab() const;
    void SetEasyGrab(bool on);
    void ToggleEasyGrab();
    /// To the soft currency.
    void AddSC(int amount);
    /// Every skin of the list becomes the player's.
    void GrantAllCostumes();
    /// Deletes the player's files, except in Production, and quits the app.
    void ClearUserData();

private:
    std::string GetDialogViewPrefabPath() const override { return kPrefabPath; }
    void ConfigureView() override;

    VeskEngineCore::Action _closeCallback;
};

}  // namespace GameScene
