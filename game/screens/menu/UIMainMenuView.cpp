/*
 * Runs the menu's music, its buttons and its high score. ConfigureView() stores the callbacks, and
 * each tap handler calls its own one if it is set; the handlers that leave the menu start the
 * music's fade first. The score is read when the view is configured and again on each Update(),
 * but the widgets are touched only when it has changed.
 */
#include "game/screens/menu/UIMainMenuView.h"

#include "framework/services/audio/AudioController.h"
#include "game/data/UserDataModels.h"
#include "game/scene/Feedback.h"
#include "game/screens/ScreenSounds.h"

namespace Brindlewick {
namespace {

using VeskEngineCore::AudioController;
using VeskEngineCore::InvokeIfSet;

void FadeMusicOut() {
    constexpr float kFadeSeconds = 1;
    AudioController::Instance()->StopPrimaryBGMusic(kFadeSeconds);
}

void Click(const VeskEngineCore::Action& callback) {
    GameScene::PlaySound(GameScene::Sounds::kClick);
    InvokeIfSet(callback);
}

}  // namespace

void UIMainMenuView::ConfigureView(Callbacks callbacks) {
    // With the music switched off, this starts nothing, and switching it on later does not either: the music of the
    // menu comes with the next menu.
    if (_parts.bgMusicClip) AudioController::Instance()->PlayPrimaryBGMusic(_parts.bgMusicClip);
    _callbacks = std::move(callbacks);
    RefreshHighScore();
}

void UIMainMenuView::OnPlayClicked() {
    // Play calls its callback directly rather than through Click(), so no click is sounded here.
    FadeMusicOut();
    InvokeIfSet(_callbacks.onPlay);
}

void UIMainMenuView::OnShopClicked() {
    FadeMusicOut();
    Click(_callbacks.onShop);
}

void UIMainMenuView::OnSkinsClicked() {
    FadeMusicOut();
    Click(_callbacks.onSkins);
}

void UIMainMenuView::OnSettingsButtonClicked() {
    Click(_callbacks.onSettings);
}

void UIMainMenuView::OnLeaderBoardButtonClicked() {
    Click(_callbacks.onLeaderBoard);
}

void UIMainMenuView::Update() {
    RefreshHighScore();
}

void UIMainMenuView::RefreshHighScore() {
    const int highScore = Data::UserDataModels::Instance()->UserData().HighScore();
    // exchange() stores the new score and returns the old one. The optional starts empty and an
    // empty one equals no number, so even a first score of 0 gets past this line and hides both
    // containers. A change from 0 to 12 shows them and writes "12"; the next update compares 12
    // with 12 and stops here.
    if (std::exchange(_lastSeenHighScore, highScore) == highScore) return;

    _parts.highScoreContainer->SetActive(highScore != 0);
    _parts.lbButtonContainer->SetActive(highScore != 0);
    _parts.highScoreText->SetText(std::to_string(highScore));
}

}  // namespace Brindlewick
