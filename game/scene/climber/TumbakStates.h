// The climber's states before and after the climb.
#pragma once

#include "game/scene/climber/TumbakStateBase.h"

namespace GameScene {

/// A state that stays until it has done its work.
class TumbakStateWithExit : public TumbakStateBase {
public:
    using TumbakStateBase::TumbakStateBase;

protected:
    bool CanExitState() const final { return _canExitState; }
    void HandleInitialize() override { _canExitState = false; }
    void AllowExit() { _canExitState = true; }

private:
    bool _canExitState = false;
};

/// Waits for the round to begin.
class TumbakStateIdle final : public TumbakStateWithExit {
public:
    using TumbakStateWithExit::TumbakStateWithExit;

private:
    void HandleStateEnter() override;
    void HandleStateExit() override { _stateChanges.Reset(); }
    void HandleGameStateChanged(GameState_t newState);

    base::Subscription _stateChanges;
};

/// Takes the left hand to the nearest rock, for the round's first point.
class TumbakStateJumpToStart final : public TumbakStateWithExit {
public:
    using TumbakStateWithExit::TumbakStateWithExit;

private:
    void HandleStateEnter() override;
    void HandleArrival(const glm::vec3& rockPosition);
};

/// Ends the round, and lets the climber tumble.
class TumbakStateFall final : public TumbakStateWithExit {
public:
    using TumbakStateWithExit::TumbakStateWithExit;

private:
    void HandleStateEnter() override;
};

class TumbakStateWin final : public TumbakStateBase {
    bool CanExitState() const override { return false; }
};

}  // namespace GameScene
