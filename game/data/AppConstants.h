// The game's fixed numbers.
#pragma once

namespace Data::AppConstants {

/// The wallet currency that is earned by climbing and spent on loot boxes.
inline constexpr int SoftCurrency1Id = 1;

/// A newcomer is helped while fewer rounds than this have been played.
inline constexpr int FTUENumRounds = 2;
/// The tutorial hand shows while the id of the current rock is below this.
inline constexpr int FTUENumRocks = 3;
/// Rocks are placed kindly while the id of the next one is below this.
inline constexpr int FTUEEasyRocks = 4;

}  // namespace Data::AppConstants
