/*
 * Keeps the score and coin display in step with the round. The constructor subscribes to the
 * round's events; ConfigureView writes both values, and later events update single labels. A score
 * event can also present the high score banner, and a streak bonus a short notice.
 */
#include "game/screens/hud/UIInGameController.h"

#include "base/values/Saturate.h"
#include "framework/services/wallet/UserWallet.h"
#include "framework/utils/CoroutineHelper.h"
#include "game/data/AppConstants.h"
#include "game/data/UserDataModels.h"
#include "game/screens/hud/UINewHighScoreToasterController.h"
#include "game/screens/hud/UIScoreStreakNotificationController.h"

namespace GameScene {
namespace {

/// Up to this score, a record is not worth a fanfare.
constexpr int kHighestQuietRecord = 20;
constexpr float kStreakNoticeSeconds = 3;

void HandleScoreStreakBonusAdded(int bonus) {
    const auto notice = VeskEngineCore::DialogController::Create<UIScoreStreakNotificationController>(bonus);
    notice->PresentDialog();
    // The callback holds the notice, which keeps it alive until it is removed.
    VeskEngineCore::CoroutineHelper::Instance().DoAfterDelay(kStreakNoticeSeconds,
                                                             [notice] { notice->RemoveDialog(); });
}

}  // namespace

void UIInGameView::Configure(int softCurrency, int score) {
    SetSoftCurrency(softCurrency);
    SetScore(score);
}

UIInGameController::UIInGameController(Token token) : DialogControllerBase(token) {
    _subscriptions.push_back(_context->OnSoftCurrencyEarned.Subscribe([this](int) { HandleSoftCurrencyEarned(); }));
    _subscriptions.push_back(_context->OnScoreChanged.Subscribe([this](int) { HandleScoreChanged(); }));
    _subscriptions.push_back(_context->OnScoreStreakBonusAdded.Subscribe(HandleScoreStreakBonusAdded));
}

void UIInGameController::ConfigureView() {
    View().Configure(SoftCurrency(), _context->Score());
}

int UIInGameController::SoftCurrency() const {
    const int banked = VeskEngineCore::UserWallet::Instance()->GetCurrencyBalance(Data::AppConstants::SoftCurrency1Id);
    // Stops at the largest int instead of overflowing.
    return base::SaturatingAdd(banked, _context->SoftCurrencyEarned());
}

void UIInGameController::HandleSoftCurrencyEarned() {
    // Events can arrive while no view is shown; nothing is lost, as ConfigureView reads the totals
    // afresh.
    if (IsShowingDialog()) View().SetSoftCurrency(SoftCurrency());
}

void UIInGameController::HandleScoreChanged() {
    const int score = _context->Score();
    if (IsShowingDialog()) View().SetScore(score);

    const int highScore = Data::UserDataModels::Instance()->UserData().HighScore();
    // The exchange must come last: it runs only for a real record, so the flag is spent on the
    // first banner. With a high score of 10, a score of 20 stays quiet and 21 shows it.
    if (score > kHighestQuietRecord && score > highScore && !std::exchange(_newHighScoreToasterShown, true))
        VeskEngineCore::DialogController::Create<UINewHighScoreToasterController>()->PresentDialog();
}

}  // namespace GameScene
