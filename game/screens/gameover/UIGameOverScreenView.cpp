/*
 * Writes a round's results into the labels and presents a new leaderboard under the holder. The
 * view keeps hold of that board, and takes it down on hiding or before the next one.
 */
#include "game/screens/gameover/UIGameOverScreenView.h"

#include "game/screens/StatisticsText.h"
#include "game/screens/leaderboard/UIFakeLeaderBoardController.h"

namespace GameScene {

void UIGameOverScreenView::Configure(const Results& results, VeskEngineCore::Action okButtonCallback) {
    _parts.scoreText->SetText(std::to_string(results.score));
    _parts.newHighScoreObject->SetActive(results.isNewHighScore);
    SetTextIfPresent(_parts.timeSpentText, DurationText(results.timeSpentSeconds));
    SetTextIfPresent(_parts.maxHeightReachedText, HeightText(results.maxHeightReached));
    SetTextIfPresent(_parts.numRocksScaledText, std::to_string(results.numRocksScaled));
    _okButtonCallback = std::move(okButtonCallback);

    // Configured again without a Hide, the view would otherwise hold two boards.
    RemoveLeaderBoard();
    _leaderBoard = VeskEngineCore::DialogController::Create<Brindlewick::UIFakeLeaderBoardController>();
    _leaderBoard->PresentDialog(&*_parts.leaderBoardHolder);
}

void UIGameOverScreenView::Hide() {
    RemoveLeaderBoard();
    DialogViewBase::Hide();
}

void UIGameOverScreenView::RemoveLeaderBoard() {
    // The member is cleared first, so a second call finds null and does nothing.
    if (const auto board = std::exchange(_leaderBoard, nullptr)) board->RemoveDialog();
}

}  // namespace GameScene
