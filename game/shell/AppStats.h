// AppStats: the game's events, as counts for the track service. The level number is the number of rounds finished.
#pragma once

#include "framework/services/IParloBridge.h"

namespace Brindlewick::AppStats {

inline constexpr char kCounterGame[] = "game";
inline constexpr char kKingdomLoad[] = "load";
inline constexpr char kKingdomStart[] = "start";
inline constexpr char kKingdomLevelFail[] = "failed";
inline constexpr char kKingdomHighScore[] = "high_score";
inline constexpr char kKingdomSkinApplied[] = "skin_applied";
inline constexpr char kKingdomLootBoxPurchase[] = "lootbox_purchase";
inline constexpr char kKingdomLootBoxOpen[] = "lootbox_open";
inline constexpr char kKingdomEngagement[] = "engagement";

/// Hands the count to the bridge to the kit. When the open scenes have none, it goes nowhere.
void Counter(const VeskEngineCore::TrackedCount& count);

void LogLevelLoad(int msecs, int levelNumber);
void LogLevelStart(int levelNumber);
void LogLevelFailed(int score, int levelNumber, int numRocksScaled);
void LogHighScore(int score, int levelNumber);
void LogSkinApplied(int skinId);
void LogLootBoxPurchase(int cost);
void LogLootBoxOpen(int skinId);
void LogEngagement(int totalTimeSeconds, int numRounds);

}  // namespace Brindlewick::AppStats
