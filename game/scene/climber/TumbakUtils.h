// Finding the rock that a hand would take.
#pragma once

#include <limits>

#include "game/scene/climber/TumbakView.h"
#include "game/scene/rocks/Rock.h"

namespace GameScene::TumbakUtils {

struct ClosestRock {
    /// Null when there is no rock, or no such hand.
    Rock* rock = nullptr;
    /// In the plane of the screen.
    float distance = std::numeric_limits<float>::max();
};

/// Visited and crumbled rocks count too. Of equally near ones, the first in the scene.
ClosestRock GetClosestRockToTumbakHand(const TumbakView& tumbak, TumbakView::Hand hand);

}  // namespace GameScene::TumbakUtils
