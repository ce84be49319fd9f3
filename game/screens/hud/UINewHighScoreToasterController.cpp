/*
 * Plays the record sound when the view is configured, and schedules the banner's removal, so
 * whoever presents it need not close it.
 */
#include "game/screens/hud/UINewHighScoreToasterController.h"

#include "framework/utils/CoroutineHelper.h"
#include "game/scene/Feedback.h"
#include "game/screens/ScreenSounds.h"

namespace GameScene {

void UINewHighScoreToasterController::ConfigureView() {
    PlaySound(Sounds::kNewHighScore);
    VeskEngineCore::CoroutineHelper::Instance().DoAfterDelay(kSeconds, Bind(&DialogController::RemoveDialog));
}

}  // namespace GameScene
