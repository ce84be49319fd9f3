/*
 * Adds the player's figures to the framework's settings view, and a sample of sound or haptics to
 * its two toggles. Each override lets the base class do its work first and then adds its own part.
 */
#include "game/screens/settings/UIAppSettingsController.h"

#include "framework/services/wallet/UserWallet.h"
#include "game/data/AppConstants.h"
#include "game/data/UserDataModels.h"
#include "game/scene/Feedback.h"
#include "game/screens/ScreenSounds.h"
#include "game/screens/StatisticsText.h"

namespace GameScene {

void UIAppSettingsView::Configure(const Config& config) {
    UISettingsViewBase::Configure(config);

    const Data::UserDataModel& player = Data::UserDataModels::Instance()->UserData();
    const int coins = VeskEngineCore::UserWallet::Instance()->GetCurrencyBalance(Data::AppConstants::SoftCurrency1Id);
    // The figures are read once per Configure(), so they do not follow later changes while the
    // screen is open. A label that is absent is skipped.
    SetTextIfPresent(_statistics.highScoreText, std::to_string(player.HighScore()));
    SetTextIfPresent(_statistics.softCurrencyText, std::to_string(coins));
    SetTextIfPresent(_statistics.timeSpentText, DurationText(player.TotalTimePlayedSeconds()));
    SetTextIfPresent(_statistics.totalHeightClimbedText, HeightText(player.TotalHeightClimbed()));
    SetTextIfPresent(_statistics.totalRocksScaledText, std::to_string(player.NumRocksScaled()));
}

void UIAppSettingsController::HandleVolumeButtonToggled() {
    UISettingsControllerBase::HandleVolumeButtonToggled();
    // Comes after the base has switched the setting, so that the click is heard when the sound has
    // just been turned on.
    PlaySound(Sounds::kClick);
}

void UIAppSettingsController::HandleHapticsButtonToggled() {
    UISettingsControllerBase::HandleHapticsButtonToggled();
    // After the switch for the same reason: haptics just turned on can then be felt.
    PlayHaptic(engine::Haptic::SoftImpact);
}

}  // namespace GameScene
