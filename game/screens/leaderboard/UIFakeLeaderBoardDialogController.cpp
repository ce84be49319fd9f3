/*
 * Embeds the leaderboard in the dialog: the view stores the close callback, then creates a board
 * and presents it under its holder.
 */
#include "game/screens/leaderboard/UIFakeLeaderBoardDialogController.h"

#include "game/screens/leaderboard/UIFakeLeaderBoardController.h"

namespace Brindlewick {

void UIFakeLeaderBoardDialogView::Configure(VeskEngineCore::Action closeButtonCallback) {
    _closeButtonCallback = std::move(closeButtonCallback);
    VeskEngineCore::DialogController::Create<UIFakeLeaderBoardController>()->PresentDialog(&*_leaderBoardHolder);
}

}  // namespace Brindlewick
