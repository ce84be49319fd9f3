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
    _callbacks = std::move(callbacks);
    _musicWasOn = false;
    StartMusicIfSwitchedOn();
    RefreshHighScore();
}

void UIMainMenuView::OnPlayClicked() {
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
    // The settings screen lies over the menu and can switch the music on there, and switching on starts nothing by
    // itself. No event tells of it, so the menu looks at the switch each frame; the look costs a flag.
    StartMusicIfSwitchedOn();
}

void UIMainMenuView::RefreshHighScore() {
    const int highScore = Data::UserDataModels::Instance()->UserData().HighScore();
    if (std::exchange(_lastSeenHighScore, highScore) == highScore) return;

    _parts.highScoreContainer->SetActive(highScore != 0);
    _parts.lbButtonContainer->SetActive(highScore != 0);
    _parts.highScoreText->SetText(std::to_string(highScore));
}

void UIMainMenuView::StartMusicIfSwitchedOn() {
    if (!_parts.bgMusicClip) return;
    const auto audio = AudioController::Instance();
    if (!std::exchange(_musicWasOn, audio->IsMusicOn())) audio->PlayPrimaryBGMusic(_parts.bgMusicClip);
}

}  // namespace Brindlewick
