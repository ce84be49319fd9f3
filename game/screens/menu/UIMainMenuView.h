// UIMainMenuView: the buttons over the idle climber, the high score, and the menu's music.
#pragma once

#include <optional>

#include "framework/ui/dialogs/DialogViewBase.h"
#include "framework/utils/Action.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/ui/Graphics.h"

namespace Brindlewick {

class UIMainMenuView final : public VeskEngineCore::DialogViewBase {
public:
    struct Parts {
        /// May be empty.
        engine::AudioClip bgMusicClip;
        // These two show only when there is a high score.
        engine::Handle<engine::GameObject> highScoreContainer;
        engine::Handle<engine::GameObject> lbButtonContainer;
        engine::Handle<engine::Label> highScoreText;
    };

    struct Callbacks {
        VeskEngineCore::Action onPlay;
        VeskEngineCore::Action onShop;
        VeskEngineCore::Action onSkins;
        VeskEngineCore::Action onSettings;
        VeskEngineCore::Action onLeaderBoard;
    };

    explicit UIMainMenuView(Parts parts) : _parts(std::move(parts)) {}

    /// Starts the music.
    void ConfigureView(Callbacks callbacks);

    // These three leave the menu, and fade its music out.
    void OnPlayClicked();
    void OnShopClicked();
    void OnSkinsClicked();

    void OnSettingsButtonClicked();
    void OnLeaderBoardButtonClicked();

private:
    void Update() override;

    void RefreshHighScore();

    Parts _parts;
    Callbacks _callbacks;
    std::optional<int> _lastSeenHighScore;
};

}  // namespace Brindlewick
