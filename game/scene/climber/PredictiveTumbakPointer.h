// PredictiveTumbakPointer: the unseen point that the climbing camera follows. It leads the climber a little.
#pragma once

#include "game/scene/GameContext.h"

namespace GameScene {

class PredictiveTumbakPointer final : public engine::Component {
public:
    static constexpr float kLerpDurationSeconds = 0.5f;
    /// Of the way from the current rock to the next.
    static constexpr float kNormalizedPositionBetweenRocksToFocusAt = 0.25f;

    /// From now on it follows the rocks of that game.
    void Initialize(std::shared_ptr<GameContext> context, const glm::vec3& initialPosition);

private:
    void HandleCurrentRockChanged(const Rock* rock);
    base::Routine GlideTo(glm::vec3 target);

    std::shared_ptr<GameContext> _context;
    base::Subscription _rockChanges;
};

}  // namespace GameScene
