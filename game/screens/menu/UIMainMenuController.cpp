/*
 * Wires up the main menu's buttons. Play, shop and skins go straight to the callbacks given to the
 * constructor, while settings and leaderboard come back here and open a dialog over the menu. Both
 * of those pass through PresentOverMenu(), which remembers the dialog by a weak pointer, and
 * OnRemoveDialog() uses the same pointer to take that dialog down along with the menu.
 */
#include "game/screens/menu/UIMainMenuController.h"

#include "game/screens/leaderboard/UIFakeLeaderBoardDialogController.h"
#include "game/screens/settings/UIAppSettingsController.h"

namespace Brindlewick {

using VeskEngineCore::Action;

UIMainMenuController::UIMainMenuController(Token token, Action playButtonCallback, Action shopButtonCallback,
                                           Action skinsButtonCallback)
    : DialogControllerBase(token),
      _playButtonCallback(std::move(playButtonCallback)),
      _shopButtonCallback(std::move(shopButtonCallback)),
      _skinsButtonCallback(std::move(skinsButtonCallback)) {}

void UIMainMenuController::ConfigureView() {
    View().ConfigureView({.onPlay = _playButtonCallback,
                          .onShop = _shopButtonCallback,
                          .onSkins = _skinsButtonCallback,
                          .onSettings = Bind(&UIMainMenuController::HandleSettingsButtonCallback),
                          .onLeaderBoard = Bind(&UIMainMenuController::HandleLeaderBoardButtonCallback)});
}

void UIMainMenuController::OnRemoveDialog() {
    // lock() gives null when no dialog was opened or the last one is gone, and then there is
    // nothing to remove.
    if (const auto dialog = _dialogOverMenu.lock()) dialog->RemoveDialog();
}

void UIMainMenuController::HandleSettingsButtonCallback() {
    PresentOverMenu(VeskEngineCore::DialogController::Create<GameScene::UIAppSettingsController>());
}

void UIMainMenuController::HandleLeaderBoardButtonCallback() {
    PresentOverMenu(VeskEngineCore::DialogController::Create<UIFakeLeaderBoardDialogController>());
}

void UIMainMenuController::PresentOverMenu(std::shared_ptr<DialogController> dialog) {
    // The pointer expires by itself once nothing owns the dialog, so a later tap gets through
    // without any reset here.
    if (!_dialogOverMenu.expired()) return;
    // Stored before PresentDialog(), so that a tap arriving while the dialog is being presented
    // already finds it and is dropped.
    _dialogOverMenu = dialog;
    _hasOpenedADialog = true;
    dialog->PresentDialog();
}

}  // namespace Brindlewick
