// What lies in front of what, in the world.
#pragma once

namespace Brindlewick {

/// Positions along Z. The climb is at 0, and the drifting clouds are at -5 and 5.
namespace Depth {
inline constexpr float kSky = -20;
inline constexpr float kScenery = -3;
}  // namespace Depth

/// Drawing orders within the plane of the climb.
namespace Order {
inline constexpr int kBehindRocks = 5;
inline constexpr int kRocks = 10;
/// The climber's bones add up to 99 to this.
inline constexpr int kClimber = 100;
inline constexpr int kEffects = 200;
/// In front of the climber, who falls out of sight behind it.
inline constexpr int kGround = 300;
inline constexpr int kTutorial = 400;
}  // namespace Order

}  // namespace Brindlewick
