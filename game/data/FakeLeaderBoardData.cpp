/*
 * Finds the leaderboard rule for a rival or a round, and ties the fields of the models to their
 * names. All range lookups go through one search that takes the first match, so the order of the
 * rules in the data decides where ranges overlap. The rules for raising scores are nested: first
 * by round, then by player index.
 */
#include "game/data/FakeLeaderBoardData.h"

#include <limits>

namespace Data {
namespace {

// The range is passed as a pointer to a member, so one search serves rules that are keyed by
// player and by round. The result points into the given vector: it is not to be deleted, and holds
// only while that vector is unchanged.
template <typename TRule>
const TRule* FirstContaining(const std::vector<TRule>& rules, Range TRule::*range, int number) {
    // With ranges 0 to 5 and 5 to 10, number 5 skips the first, whose end is excluded, and gets
    // the second.
    for (const TRule& rule : rules)
        if ((rule.*range).IsWithinRange(number)) return &rule;
    return nullptr;
}

}  // namespace

const InitialScoreConfigForPlayerIndexRange* FakeLeaderBoardConfigDataModel::GetInitialScoreConfigForPlayerIndex(
    int playerIndex) const {
    return FirstContaining(initialScoreConfigs.scoreConfigsForPlayerIndexRanges,
                           &InitialScoreConfigForPlayerIndexRange::playerIndexRange, playerIndex);
}

const ScoreIncrementConfigForPlayerIndexRange* FakeLeaderBoardConfigDataModel::GetScoreIncrementConfigForPlayerAndRound(
    int roundNumber, int playerIndex) const {
    // Only the first range that contains the round is looked into. If it has no rule for this
    // player the result is null, even if a later range also contains the round and has one.
    const auto* round = FirstContaining(scoreIncrementConfigs.scoreIncrementConfigsForRoundNumberRanges,
                                        &ScoreIncrementConfigForRoundNumberRange::roundNumberRange, roundNumber);
    if (!round) return nullptr;
    return FirstContaining(round->scoreIncrementConfigsForPlayerIndexRanges,
                           &ScoreIncrementConfigForPlayerIndexRange::playerIndexRange, playerIndex);
}

int FakeLeaderBoardConfigDataModel::GetNumRoundsAfterWhichToStartIncrementing() const {
    // This start value survives when there are no ranges, and no ordinary round count reaches it.
    int first = std::numeric_limits<int>::max();
    // The ranges may stand in any order: starts of 10 and 3 give 3. Rounds in a gap after the
    // first start are not excluded here, and the lookup for them gives null.
    for (const auto& round : scoreIncrementConfigs.scoreIncrementConfigsForRoundNumberRanges)
        first = std::min(first, round.roundNumberRange.min);
    return first;
}

// This and the functions below pair each member with a quoted name. A new member needs its own
// line here to be described, and nested structs and lists are passed whole, as their types
// describe themselves.
void Range::DescribeFields(engine::Fields& fields) {
    fields("min", min);
    fields("max", max);
}

void InitialScoreConfigForPlayerIndexRange::DescribeFields(engine::Fields& fields) {
    fields("playerIndexRange", playerIndexRange);
    fields("constant", constant);
    fields("multiplier", multiplier);
    fields("offset", offset);
    fields("randomRangeMin", randomRangeMin);
    fields("randomRangeMax", randomRangeMax);
}

void InitialScoreConfigs::DescribeFields(engine::Fields& fields) {
    fields("scoreConfigsForPlayerIndexRanges", scoreConfigsForPlayerIndexRanges);
}

void ScoreIncrementConfigForPlayerIndexRange::DescribeFields(engine::Fields& fields) {
    fields("playerIndexRange", playerIndexRange);
    fields("numRoundsBetweenUpdates", numRoundsBetweenUpdates);
    fields("highScoreCutoffFactor", highScoreCutoffFactor);
    fields("highScorePartialMultiplier", highScorePartialMultiplier);
    fields("randomRangeMin", randomRangeMin);
    fields("randomRangeMax", randomRangeMax);
    fields("probabilityOfUpdatingNormalized", probabilityOfUpdatingNormalized);
}

void ScoreIncrementConfigForRoundNumberRange::DescribeFields(engine::Fields& fields) {
    fields("roundNumberRange", roundNumberRange);
    fields("scoreIncrementConfigsForPlayerIndexRanges", scoreIncrementConfigsForPlayerIndexRanges);
}

void ScoreIncrementConfigs::DescribeFields(engine::Fields& fields) {
    fields("scoreIncrementConfigsForRoundNumberRanges", scoreIncrementConfigsForRoundNumberRanges);
}

void FakeLeaderBoardConfigDataModel::DescribeFields(engine::Fields& fields) {
    fields("initialScoreConfigs", initialScoreConfigs);
    fields("scoreIncrementConfigs", scoreIncrementConfigs);
}

void FakePlayerNamesSet::DescribeFields(engine::Fields& fields) {
    fields("names", names);
}

void FakePlayerNamesDataModel::DescribeFields(engine::Fields& fields) {
    fields("nameSets", nameSets);
}

}  // namespace Data
