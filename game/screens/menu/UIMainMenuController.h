// UIMainMenuController: the main menu. It opens the settings and the leaderboard itself, and leaves the rest to the
// round flow.
#pragma once

#include "framework/ui/dialogs/DialogControllerBase.h"
#include "game/screens/menu/UIMainMenuView.h"

namespace Brindlewick {

class UIMainMenuController final : public VeskEngineCore::DialogControllerBase<UIMainMenuView> {
public:
    static constexpr char kPrefabPath[] = "Prefabs/UI/UIMainMenuView";

    UIMainMenuController(Token token, VeskEngineCore::Action playButtonCallback,
                         VeskEngineCore::Action shopButtonCallback, VeskEngineCore::Action skinsButtonCallback);

    /// Whether the player has opened the settings or the leaderboard over this menu, whether or not it is still open.
    bool HasOpenedADialog() const { return _hasOpenedADialog; }

private:
    std::string GetDialogViewPrefabPath() const override { return kPrefabPath; }
    void ConfigureView() override;
    void OnRemoveDialog() override;

    void HandleSettingsButtonCallback();
    void HandleLeaderBoardButtonCallback();
    /// A tap can reach the menu while an earlier tap's dialog is still loading; there is never more than one.
    void PresentOverMenu(std::shared_ptr<DialogController> dialog);

    VeskEngineCore::Action _playButtonCallback;
    VeskEngineCore::Action _shopButtonCallback;
    VeskEngineCore::Action _skinsButtonCallback;
    std::weak_ptr<DialogController> _dialogOverMenu;
    bool _hasOpenedADialog = false;
};

}  // namespace Brindlewick
