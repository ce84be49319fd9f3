#include "game/shell/AppStats.h"

#include "platform/engine/scene/Scene.h"

namespace Brindlewick::AppStats {

using std::to_string;

// The search runs a few times a round, never per frame, and finds a bridge that came or went since the last count;
// a kept pointer would have to be told of both.
void Counter(const VeskEngineCore::TrackedCount& count) {
    if (auto* bridge = engine::Scenes::FindComponent<VeskEngineCore::IParloBridge>()) bridge->LogCount(count);
}

void LogLevelLoad(int msecs, int levelNumber) {
    Counter({kCounterGame, msecs, kKingdomLoad, to_string(levelNumber)});
}

void LogLevelStart(int levelNumber) {
    Counter({kCounterGame, 0, kKingdomStart, to_string(levelNumber)});
}

void LogLevelFailed(int score, int levelNumber, int numRocksScaled) {
    Counter({kCounterGame, score, kKingdomLevelFail, to_string(levelNumber), to_string(numRocksScaled)});
}

void LogHighScore(int score, int levelNumber) {
    Counter({kCounterGame, score, kKingdomHighScore, to_string(levelNumber)});
}

void LogSkinApplied(int skinId) {
    Counter({kCounterGame, skinId, kKingdomSkinApplied});
}

void LogLootBoxPurchase(int cost) {
    Counter({kCounterGame, cost, kKingdomLootBoxPurchase});
}

void LogLootBoxOpen(int skinId) {
    Counter({kCounterGame, skinId, kKingdomLootBoxOpen});
}

void LogEngagement(int totalTimeSeconds, int numRounds) {
    Counter({kCounterGame, totalTimeSeconds, kKingdomEngagement, to_string(numRounds)});
}

}  // namespace Brindlewick::AppStats
