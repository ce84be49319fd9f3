// The invented rivals of the leaderboard: their names, and the rules for their scores. Two tuning models.
#pragma once

#include <string>
#include <vector>

#include "framework/data/DataModelBase.h"

namespace Data {

/// `max` is excluded.
struct Range {
    bool IsWithinRange(int x) const { return min <= x && x < max; }
    void DescribeFields(engine::Fields& fields);

    int min = 0;
    int max = 0;
};

/// A rival starts with multiplier * (index + offset) + constant, plus a draw from the random range.
struct InitialScoreConfigForPlayerIndexRange {
    void DescribeFields(engine::Fields& fields);

    Range playerIndexRange;
    int constant = 0;
    float multiplier = 0;
    int offset = 0;
    int randomRangeMin = 0;
    int randomRangeMax = 0;
};

struct InitialScoreConfigs {
    void DescribeFields(engine::Fields& fields);

    std::vector<InitialScoreConfigForPlayerIndexRange> scoreConfigsForPlayerIndexRanges;
};

/// Every few rounds, and with some probability, a rival gains a draw from the random range. While the rival is below
/// the cut-off factor times the player's high score, it also gains the partial multiplier times that score.
struct ScoreIncrementConfigForPlayerIndexRange {
    void DescribeFields(engine::Fields& fields);

    Range playerIndexRange;
    int numRoundsBetweenUpdates = 0;
    float highScoreCutoffFactor = 0;
    float highScorePartialMultiplier = 0;
    int randomRangeMin = 0;
    int randomRangeMax = 0;
    float probabilityOfUpdatingNormalized = 0;
};

struct ScoreIncrementConfigForRoundNumberRange {
    void DescribeFields(engine::Fields& fields);

    Range roundNumberRange;
    std::vector<ScoreIncrementConfigForPlayerIndexRange> scoreIncrementConfigsForPlayerIndexRanges;
};

struct ScoreIncrementConfigs {
    void DescribeFields(engine::Fields& fields);

    std::vector<ScoreIncrementConfigForRoundNumberRange> scoreIncrementConfigsForRoundNumberRanges;
};

/// In every lookup the first range that contains the number counts. No rule gives null.
struct FakeLeaderBoardConfigDataModel final : VeskEngineCore::DataModelBase {
    FakeLeaderBoardConfigDataModel() : DataModelBase("FakeLeaderBoardConfigDataModel") {}

    const InitialScoreConfigForPlayerIndexRange* GetInitialScoreConfigForPlayerIndex(int playerIndex) const;
    const ScoreIncrementConfigForPlayerIndexRange* GetScoreIncrementConfigForPlayerAndRound(int roundNumber,
                                                                                            int playerIndex) const;
    /// The largest int when scores are never raised.
    int GetNumRoundsAfterWhichToStartIncrementing() const;

    void DescribeFields(engine::Fields& fields) override;

    InitialScoreConfigs initialScoreConfigs;
    ScoreIncrementConfigs scoreIncrementConfigs;
};

/// One name for each rival, by index.
struct FakePlayerNamesSet {
    void DescribeFields(engine::Fields& fields);

    std::vector<std::string> names;
};

struct FakePlayerNamesDataModel final : VeskEngineCore::DataModelBase {
    FakePlayerNamesDataModel() : DataModelBase("FakePlayerNamesDataModel") {}
    void DescribeFields(engine::Fields& fields) override;

    std::vector<FakePlayerNamesSet> nameSets;
};

}  // namespace Data
