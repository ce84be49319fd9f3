/*
 * Gives the invented rivals their first scores, and raises them as the player completes rounds.
 * UpdateFakeLeaderBoardScores is the entry that picks one of the two steps; both walk over all
 * rivals by index, fetch the rule for each from the config and write into the stored scores. Sums
 * are made in float and rounded once at the end. A rival without a usable rule is logged and keeps
 * its score, and the others still get theirs.
 */
#include "game/data/FakeLeaderBoardLogic.h"

#include <cmath>

#include "base/text/Format.h"
#include "base/values/Saturate.h"
#include "framework/logging/DebugLog.h"
#include "framework/utils/FloatExtensions.h"
#include "game/data/AppDataModels.h"
#include "game/data/UserDataModels.h"
#include "platform/engine/Time.h"

namespace Data::FakeLeaderBoardLogic {
namespace {

using engine::Random;
using VeskEngineCore::DebugLog::LogError;

constexpr int kLowestInitialScore = 5;

/// Halves go to the even neighbour.
int Round(float value) {
    // So 2.5 gives 2 and 3.5 gives 4, in the default rounding mode.
    return base::SaturatingCast<int>(std::nearbyint(value));
}

// Takes either kind of rule, as both name the ends of their random range alike.
float DrawRandomPart(const auto& rule) {
    return static_cast<float>(Random::Range(rule.randomRangeMin, rule.randomRangeMax));
}

// With multiplier 2, offset 3, constant 10 and a draw of 1, index 4 gets 2 * 7 + 10 + 1 = 25. A
// result of 3 would be lifted to the lowest score, 5.
int InitialScore(const InitialScoreConfigForPlayerIndexRange& rule, int playerIndex) {
    const float rank = static_cast<float>(playerIndex + rule.offset);
    const float score = rule.multiplier * rank + static_cast<float>(rule.constant) + DrawRandomPart(rule);
    return std::max(kLowestInitialScore, Round(score));
}

// The interval must not be 0, as it divides; IncrementFakeScores checks that first. An interval of
// 3 lets round 6 through and stops round 7. A probability of 1 passes without using up a random
// number.
bool IsRaisedIn(int roundNumber, const ScoreIncrementConfigForPlayerIndexRange& rule) {
    if (roundNumber % rule.numRoundsBetweenUpdates != 0) return false;
    const float probability = rule.probabilityOfUpdatingNormalized;
    return VeskEngineCore::AreFloatsEqual(probability, 1) || Random::Value() <= probability;
}

int RaisedScore(const ScoreIncrementConfigForPlayerIndexRange& rule, float score, float highScore) {
    // With a cut-off factor of 0.5 and a high score of 100, a rival at 30 gets the share and one
    // at exactly 50 does not. The draw is added in both cases.
    const float share = rule.highScoreCutoffFactor * highScore > score ? rule.highScorePartialMultiplier : 0;
    return Round(share * highScore + score + DrawRandomPart(rule));
}

}  // namespace

// A call either creates or raises, so new scores are not raised in the call that made them. Both
// sets of data models must be registered before it.
void UpdateFakeLeaderBoardScores() {
    const auto& config = AppDataModels::Instance()->FakeLeaderBoardConfig();
    const UserDataModel& player = UserDataModels::Instance()->UserData();
    auto& scores = UserDataModels::Instance()->UserFakeLeaderBoardScores();

    if (!scores.HasScores())
        CreateInitialFakeScores(config, scores);
    else if (player.NumRoundsPlayed() >= config.GetNumRoundsAfterWhichToStartIncrementing())
        IncrementFakeScores(player.NumRoundsPlayed(), player.HighScore(), config, scores);
}

void CreateInitialFakeScores(const FakeLeaderBoardConfigDataModel& config, UserFakeLeaderBoardScoresDataModel& scores) {
    // The seed restarts the sequence, so the same frame count and rules give the same draws.
    Random::Seed(engine::Time::FrameCount());
    for (int index = 0; index < kNumFakePlayers; ++index) {
        if (const auto* rule = config.GetInitialScoreConfigForPlayerIndex(index))
            scores.SetScoreForPlayerIndex(index, InitialScore(*rule, index));
        else
            LogError(base::Format("Couldn't find initial fake-score-config for player index {0}", index));
    }
}

void IncrementFakeScores(int roundNumber, int highScore, const FakeLeaderBoardConfigDataModel& config,
                         UserFakeLeaderBoardScoresDataModel& scores) {
    Random::Seed(engine::Time::FrameCount());
    for (int index = 0; index < kNumFakePlayers; ++index) {
        const auto* rule = config.GetScoreIncrementConfigForPlayerAndRound(roundNumber, index);
        if (!rule) {
            LogError(base::Format("Couldn't find fake-score-incrementing-config for round {0}, player index {1}",
                                  roundNumber, index));
        } else if (rule->numRoundsBetweenUpdates <= 0) {
            // This test has to stay ahead of IsRaisedIn, which takes the remainder by this number.
            LogError(base::Format("numRoundsBetweenUpdates is not above 0 for round {0}, player index {1}", roundNumber,
                                  index));
        } else if (IsRaisedIn(roundNumber, *rule)) {
            // The rise builds on the stored score, so calling this twice for one round can raise a
            // rival twice.
            const auto score = static_cast<float>(scores.GetScoreForPlayerIndex(index));
            scores.SetScoreForPlayerIndex(index, RaisedScore(*rule, score, static_cast<float>(highScore)));
        }
    }
}

}  // namespace Data::FakeLeaderBoardLogic
