/*
 * Checks the game's data models, and the rules that give the made-up rivals on the leaderboard
 * their scores. Most tests fill a model by hand, from JSON or with initialisers, run one operation
 * on it and read the result back. The rival tests share a fixture that holds a configuration and a
 * set of scores: a test first puts its rules into the configuration, then lets the logic write the
 * scores, then reads scores and logged problems. The last two tests load the shipped data instead
 * and check what it must keep to.
 */
#include <gmock/gmock.h>

#include <set>

#include "game/data/EconomyData.h"
#include "game/data/FakeLeaderBoardLogic.h"
#include "platform/engine/scene/Resources.h"
#include "tests/support/AppTest.h"

namespace {

using namespace Data;
using namespace Data::FakeLeaderBoardLogic;
using namespace testing;
using engine::FromJsonOverwrite;

TEST(StepTables, GiveTheValueOfTheLargestKeyReached) {
    ScoreStreakDataModel streaks;
    // The larger key comes first here, so the lookup cannot rely on the order of the list. A
    // streak of 1 lies below the smallest key and gives 0, 4 falls back to the entry for 2 and
    // gives 1, and 99 stays at the last entry's 3.
    FromJsonOverwrite(R"({"bonusesForStreaks": [{"streak": 5, "bonus": 3}, {"streak": 2, "bonus": 1}]})", streaks);
    for (const auto& [streak, bonus] : {std::pair{1, 0}, {2, 1}, {4, 1}, {5, 3}, {99, 3}})
        EXPECT_EQ(ScoreStreakDataWrapper(streaks).GetBonusForStreak(streak), bonus) << "streak " << streak;

    LootBoxDataModel boxes;
    EXPECT_EQ(LootBoxDataWrapper(boxes).GetCostForLootBoxNumber(1), 0);
    FromJsonOverwrite(R"({"costs": [{"number": 1, "cost": 100}, {"number": 3, "cost": 250}]})", boxes);
    // Box 2 has no entry of its own, so it costs the 100 of box 1, with nothing blended in from
    // the 250 of box 3.
    EXPECT_EQ(LootBoxDataWrapper(boxes).GetCostForLootBoxNumber(2), 100);

    // A wrapper reads through to its model, and before it has one, to an empty one.
    EXPECT_EQ(&LootBoxDataWrapper(boxes).DataModel(), &boxes);
    EXPECT_THAT(LootBoxDataWrapper().DataModel().costs, IsEmpty());
    streaks.perfectGrabRadiusPercent = 0.4f;
    EXPECT_EQ(ScoreStreakDataWrapper(streaks).PerfectGrabRadiusPercent(), 0.4f);
    EXPECT_EQ(ScoreStreakDataWrapper().PerfectGrabRadiusPercent(), 0);
}

using PlayerDataTest = test::AppTest;

TEST_F(PlayerDataTest, ASkinIsOwnedOnlyOnce) {
    UserSkinsDataModel skins;
    FromJsonOverwrite(R"({"_ownedSkins": [4], "_currentAppliedSkins": [4]})", skins);
    // Adding an owned skin again must change neither the list nor the dirty flag. Loading by JSON
    // has not set the flag either, or the next check would fail.
    skins.AddSkinToOwnedSkins(4);
    EXPECT_FALSE(skins.IsDirty());

    skins.AddSkinToOwnedSkins(2);
    skins.SetAppliedSkins({});
    EXPECT_TRUE(skins.IsDirty());
    EXPECT_EQ(engine::ToJson(skins), R"({"_ownedSkins":[4,2],"_currentAppliedSkins":[]})");
}

struct RivalScoresTest : test::AppTest {
    RivalScoresTest() {
        FromJsonOverwrite(*engine::Resources::LoadText("UserDataSeeds/UserFakeLeaderBoardScoresDataModel"), scores);
    }

    // Takes the rule by value, as it widens the rule to all rivals before storing it as the sole
    // rule for the rounds from 0 up to, but not including, 100.
    void SetIncrementRule(ScoreIncrementConfigForPlayerIndexRange rule) {
        rule.playerIndexRange = {0, kNumFakePlayers};
        config.scoreIncrementConfigs.scoreIncrementConfigsForRoundNumberRanges = {{{0, 100}, {rule}}};
    }

    FakeLeaderBoardConfigDataModel config;
    UserFakeLeaderBoardScoresDataModel scores;
};

// The expected scores fit 10 + 0.5 * (index + 2) + 1, where the random part is 1 because its range
// leaves out the top. Rival 1 gets 12.5, which rounds to 12, and rival 3 gets 13.5, which rounds
// to 14. Rival 0 matches both ranges but takes the first, whose zeros are raised to 5.
TEST_F(RivalScoresTest, BeginByTheFirstMatchingRuleRoundedToEvenAndNotBelowFive) {
    config.initialScoreConfigs.scoreConfigsForPlayerIndexRanges = {{.playerIndexRange = {0, 1}},
                                                                   {.playerIndexRange = {0, 19},
                                                                    .constant = 10,
                                                                    .multiplier = 0.5f,
                                                                    .offset = 2,
                                                                    .randomRangeMin = 1,
                                                                    .randomRangeMax = 2}};
    EXPECT_FALSE(scores.HasScores());
    CreateInitialFakeScores(config, scores);

    for (const auto& [index, score] : {std::pair{0, 5}, {1, 12}, {2, 13}, {3, 14}, {19, 0}, {20, 0}})
        EXPECT_EQ(scores.GetScoreForPlayerIndex(index), score) << "rival " << index;
    // Ranges leave out their end, so {0, 19} does not reach rival 19, who gets no score and one
    // logged problem.
    EXPECT_THAT(Problems(), ElementsAre(EndsWith("player index 19")));
}

TEST_F(RivalScoresTest, RiseOnTheirRoundsAndChaseTheHighScoreOnlyFromBelowTheCutOff) {
    SetIncrementRule({.numRoundsBetweenUpdates = 3,
                      .highScoreCutoffFactor = 0.5f,
                      .highScorePartialMultiplier = 0.1f,
                      .randomRangeMin = 2,
                      .randomRangeMax = 3,
                      .probabilityOfUpdatingNormalized = 1});
    scores.SetScoreForPlayerIndex(0, 49);
    scores.SetScoreForPlayerIndex(1, 50);
    for (const int round : {4, 5, 6}) IncrementFakeScores(round, 100, config, scores);

    // Just one of the three rounds counts. The cut-off is 0.5 * 100 = 50, so the rival at 49 gains
    // 0.1 * 100 = 10 and the random 2, which makes 61. The one at exactly 50 gains the 2 alone.
    EXPECT_EQ(scores.GetScoreForPlayerIndex(0), 61);
    EXPECT_EQ(scores.GetScoreForPlayerIndex(1), 52);
}

TEST_F(RivalScoresTest, RiseOnlyWithTheirProbability) {
    SetIncrementRule({.numRoundsBetweenUpdates = 1,
                      .randomRangeMin = 1,
                      .randomRangeMax = 2,
                      .probabilityOfUpdatingNormalized = 0.5f});
    // The highest draw misses a probability of 0.5 and the lowest meets it. The miss has to come
    // first, as both passes write to the same scores.
    for (const auto& [bits, score] : {std::pair{0xFFFFFFFFu, 0}, {0u, 1}}) {
        engine::Random::Replace([drawn = bits] { return drawn; });
        IncrementFakeScores(1, 0, config, scores);
        EXPECT_EQ(scores.GetScoreForPlayerIndex(0), score);
    }
}

TEST_F(RivalScoresTest, StayAsTheyAreWithoutAUsableRule) {
    SetIncrementRule({.numRoundsBetweenUpdates = 0, .randomRangeMin = 1, .probabilityOfUpdatingNormalized = 1});
    for (const int round : {1, 100}) IncrementFakeScores(round, 0, config, scores);

    EXPECT_FALSE(scores.HasScores());
    // Round 1 finds the rule but cannot use an interval of 0, while round 100 is past the end of
    // the rule's rounds and finds none.
    EXPECT_THAT(Problems(), IsSupersetOf({HasSubstr("numRoundsBetweenUpdates"),
                                          HasSubstr("fake-score-incrementing-config for round 100, player index 19")}));
}

TEST_F(RivalScoresTest, TheShippedRulesCoverEveryRivalAndKeepTheBoardWithinReach) {
    constexpr int kHighScore = 150;
    config.Load();
    CreateInitialFakeScores(config, scores);
    EXPECT_LT(scores.GetScoreForPlayerIndex(0), 10) << "a newcomer soon passes somebody";

    for (int round = config.GetNumRoundsAfterWhichToStartIncrementing(); round < 500; ++round) {
        Step();
        IncrementFakeScores(round, kHighScore, config, scores);
    }
    // A rival without a rule is logged as a problem, so an empty log shows that the shipped rules
    // leave no gap in the rounds played here.
    EXPECT_THAT(Problems(), IsEmpty());
    EXPECT_LT(scores.GetScoreForPlayerIndex(0), kHighScore);
    EXPECT_THAT(scores.GetScoreForPlayerIndex(kNumFakePlayers - 1), AllOf(Gt(kHighScore), Lt(2 * kHighScore)));
}

TEST_F(RivalScoresTest, EveryShippedSetNamesEachRivalDifferently) {
    FakePlayerNamesDataModel names;
    names.Load();
    ASSERT_THAT(names.nameSets, Not(IsEmpty()));
    // The set drops repeated names, so its size counts the different ones.
    for (const auto& set : names.nameSets)
        EXPECT_THAT(std::set(set.names.begin(), set.names.end()), SizeIs(kNumFakePlayers));
}

}  // namespace
