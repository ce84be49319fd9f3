// UIGameOverScreenView: the results of a round, above the leaderboard.
#pragma once

#include <cstdint>

#include "framework/ui/dialogs/DialogControllerBase.h"
#include "platform/engine/ui/Graphics.h"

namespace GameScene {

class UIGameOverScreenView final : public VeskEngineCore::DialogViewBase {
public:
    struct Parts {
        engine::Handle<engine::Label> scoreText;
        engine::Handle<engine::GameObject> newHighScoreObject;
        engine::Handle<engine::GameObject> leaderBoardHolder;
        // These three are optional.
        engine::Handle<engine::Label> timeSpentText;
        engine::Handle<engine::Label> maxHeightReachedText;
        engine::Handle<engine::Label> numRocksScaledText;
    };

    struct Results {
        int score = 0;
        bool isNewHighScore = false;
        std::int64_t timeSpentSeconds = 0;
        float maxHeightReached = 0;
        int numRocksScaled = 0;
    };

    explicit UIGameOverScreenView(Parts parts) : _parts(std::move(parts)) {}

    void Configure(const Results& results, VeskEngineCore::Action okButtonCallback);
    /// Removes its leaderboard first: the next round brings a new one.
    void Hide() override;

    void OnOkButtonClicked() { VeskEngineCore::InvokeIfSet(_okButtonCallback); }

private:
    void RemoveLeaderBoard();

    Parts _parts;
    VeskEngineCore::Action _okButtonCallback;
    std::shared_ptr<VeskEngineCore::DialogController> _leaderBoard;
};

}  // namespace GameScene
