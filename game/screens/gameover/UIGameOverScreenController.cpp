/*
 * Fills the game over screen from the current round and the stored high score, and on OK pays out
 * the round's coins before it changes the game state, removes the dialog and runs the close
 * callback.
 */
#include "game/screens/gameover/UIGameOverScreenController.h"

#include "framework/services/wallet/UserWallet.h"
#include "game/data/AppConstants.h"
#include "game/data/UserDataModels.h"
#include "game/scene/GameContext.h"

namespace GameScene {

void UIGameOverScreenController::ConfigureView() {
    const auto round = GameContext::Instance();
    const int highScore = Data::UserDataModels::Instance()->UserData().HighScore();
    // A score equal to the stored high score also counts as new, and 59999 ms gives 59 whole
    // seconds.
    View().Configure({.score = round->Score(),
                      .isNewHighScore = round->Score() >= highScore,
                      .timeSpentSeconds = round->TimeSpentMSecs() / 1000,
                      .maxHeightReached = round->MaxHeightReached(),
                      .numRocksScaled = round->NumRocksScaled() - 1},  // The context counts the fall too.
                     Bind(&UIGameOverScreenController::HandleOkButtonClicked));
}

void UIGameOverScreenController::HandleOkButtonClicked() {
    const auto round = GameContext::Instance();
    VeskEngineCore::UserWallet::Instance()->AddCurrency(Data::AppConstants::SoftCurrency1Id,
                                                        round->SoftCurrencyEarned());
    round->SetGameState(GameState_t::MainMenu);
    RemoveDialog();
    // Comes last, so the callback finds the coins banked and the state already set.
    VeskEngineCore::InvokeIfSet(_onCloseCallback);
}

}  // namespace GameScene
