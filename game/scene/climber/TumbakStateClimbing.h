// TumbakStateClimbing: the rule of the game. A tap sends the free hand to the nearest rock, or the climber falls.
#pragma once

#include "framework/utils/Lifetime.h"
#include "game/scene/climber/TumbakStates.h"

namespace GameScene {

/// While the hand travels, and once the climber has let go, taps do nothing.
/// For a newcomer it holds the swing at the first perfect moments, and shows a hand that taps.
class TumbakStateClimbing final : public TumbakStateWithExit {
public:
    /// The reach, in radii of the rock.
    static constexpr float kRockRadiusMultiplier = 1.5f;
    static constexpr char kNextStateLose[] = "Fall";
    static constexpr char kNextStateWin[] = "Win";

    explicit TumbakStateClimbing(std::string ftueHandPrefabPath) : _ftueHandPrefabPath(std::move(ftueHandPrefabPath)) {}

private:
    std::string NextStateTrigger() const override { return _conditionalNextStateTrigger; }
    void HandleInitialize() override;
    void HandleStateEnter() override;
    void HandleStateUpdate() override;
    void HandleStateExit() override;

    void HandleTap();
    void Grab(Rock& rock, bool isPerfect);
    void HandleArrival(Rock& rock, TumbakView::Hand hand);
    void TumbakFall();

    bool IsFtueHandDue() const;
    void ShowFtueHand();
    void ReleaseFtueHand();

    std::string _conditionalNextStateTrigger;
    bool _isHandTravelling = false;
    base::Subscription _crumbling;

    std::string _ftueHandPrefabPath;
    /// Set while the hand is showing or loading. Its load watches it, and is void once it has expired.
    std::optional<VeskEngineCore::Lifetime> _showingFtueHand;
    int _prevFtueRockId = -1;
    engine::Handle<engine::GameObject> _ftueHand;
};

/// Keeps the tutorial hand a little below the middle of the screen.
class FTUEPosition final : public engine::Component {
    void Start() override { LateUpdate(); }
    void LateUpdate() override;
};

}  // namespace GameScene
