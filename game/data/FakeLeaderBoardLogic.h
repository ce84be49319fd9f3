// FakeLeaderBoardLogic: invents the scores of the rivals, on the device.
#pragma once

#include "game/data/FakeLeaderBoardData.h"
#include "game/data/PlayerData.h"

namespace Data::FakeLeaderBoardLogic {

inline constexpr int kNumFakePlayers = 20;

/// For every new game: gives the rivals their first scores, or raises them.
void UpdateFakeLeaderBoardScores();

// These two reseed the game's one random generator. A rival without a usable rule is logged, and left as it is.
void CreateInitialFakeScores(const FakeLeaderBoardConfigDataModel& config, UserFakeLeaderBoardScoresDataModel& scores);
void IncrementFakeScores(int roundNumber, int highScore, const FakeLeaderBoardConfigDataModel& config,
                         UserFakeLeaderBoardScoresDataModel& scores);

}  // namespace Data::FakeLeaderBoardLogic
