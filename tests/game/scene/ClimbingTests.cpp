/*
 * Plays rounds of the game through a simulated player and checks the rules of the climb: score,
 * coins, streaks, sounds, haptics, the tutorial and how a round is lost. The fixture replaces the
 * rock and streak data, launches the game and leaves the player at the menu. A test then starts a
 * round, which already takes the first rock, and goes on by perfect, late or missed taps. Tests
 * that play several rounds have to leave the game-over screen before they start the next.
 */
#include "framework/ui/settings/HapticsSetting.h"
#include "game/scene/climber/TumbakStateClimbing.h"
#include "game/scene/rocks/RockFactory.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Resources.h"
#include "platform/engine/scene/Scene.h"
#include "tests/support/game/GameTest.h"

namespace GameScene {
namespace {

using namespace std::chrono_literals;
using engine::Haptic;
using testing::ElementsAre;
using testing::IsEmpty;

/// Later than the perfect moment, and still within reach, on the rock below.
constexpr float kSloppy = 0.1f;

/// Every rock swings at 100 degrees a second, and a streak pays 2 from its third grab on.
class Climbing : public test::GameTest {
protected:
    Climbing() {
        // Both texts are replaced before Launch(), so that the game starts with them. A streak of
        // 2 has no entry and uses that of 1, which pays 0.
        engine::Resources::OverrideText(
            "DataModels/RockListDataModel",
            R"({"Items":[{"Id":1,"_prefabPath":"Prefabs/Rocks/Moss","_swingSpeedDegreesPerSecond":100}]})");
        engine::Resources::OverrideText(
            "DataModels/ScoreStreakDataModel",
            R"({"perfectGrabRadiusPercent":35,"bonusesForStreaks":[{"streak":1,"bonus":0},{"streak":3,"bonus":2}]})");
        player.Launch();
    }

    // The tutorial is skipped before the round starts, or it would stop the climber at the first
    // rocks. The sounds and haptics of the first jump are dropped at the end, so a test sees just
    // those that follow. The score is already 1 at this point.
    void StartAsAVeteran() {
        SkipTutorial();
        player.StartRound();
        player.Noticing() = {};
    }

    static bool TutorialShows() { return engine::Scenes::FindComponent<FTUEPosition>() != nullptr; }
    static glm::vec3 HeldHand() {
        return test::Player::Climber().GetHandTransformForHand(test::Player::Climber().LockedHand())->Position();
    }
};

TEST_F(Climbing, TheJumpTakesTheFirstRockForOnePointAndNoCoin) {
    // Starts the round directly, as StartAsAVeteran() would throw away the sound and the haptic
    // checked below.
    player.StartRound();
    EXPECT_EQ(Game().CurrentRock()->RockId(), 0);
    EXPECT_EQ(player.Climber().LockedHand(), TumbakView::Hand::Left);
    EXPECT_EQ(Game().Score(), 1);
    EXPECT_EQ(Game().SoftCurrencyEarned(), 0);
    EXPECT_THAT(player.Noticing().sounds, testing::Contains("Tumbak_SFX_Start_01"));
    EXPECT_THAT(player.Noticing().haptics, ElementsAre(Haptic::Selection));
}

TEST_F(Climbing, PerfectGrabsBuildAStreakThatANormalGrabEnds) {
    StartAsAVeteran();
    std::vector<int> points, coins, bonuses;
    // The subscriptions are declared after the lists they write to, so they are destroyed before
    // them.
    const auto scored = Game().OnScoreChanged.Subscribe([&](int delta) { points.push_back(delta); });
    const auto earned = Game().OnSoftCurrencyEarned.Subscribe([&](int delta) { coins.push_back(delta); });
    const auto paid = Game().OnScoreStreakBonusAdded.Subscribe([&](int bonus) { bonuses.push_back(bonus); });

    for (const float late : {0.0f, 0.0f, 0.0f, kSloppy, 0.0f}) {
        ASSERT_TRUE(player.Grab(late));
        EXPECT_NEAR(glm::distance(HeldHand(), Game().CurrentRock()->GetTransform().Position()), 0, 1e-3f);
    }
    // The third perfect grab pays 1 and the bonus of 2. The late grab ends the streak and
    // announces no bonus at all, which is why five grabs give four bonuses. The grab after it
    // starts again at a streak of 1, with the first streak sound.
    EXPECT_THAT(points, ElementsAre(1, 1, 3, 1, 1));
    EXPECT_EQ(coins, points);
    EXPECT_THAT(bonuses, ElementsAre(0, 0, 2, 0));
    EXPECT_THAT(player.Noticing().sounds,
                ElementsAre("Tumbak_SFX_Streak_01", "Tumbak_SFX_Streak_02", "Tumbak_SFX_Streak_03",
                            "Tumbak_SFX_Grab_01", "Tumbak_SFX_Streak_01"));
    EXPECT_EQ(player.Noticing().haptics.at(2), Haptic::SoftImpact);
    EXPECT_EQ(player.Noticing().haptics.at(3), Haptic::MediumImpact);
}

TEST_F(Climbing, AVisitedRockHoldsButPaysNothing) {
    StartAsAVeteran();
    VeskEngineCore::SetHapticsOn(false);
    Rock& first = *Game().CurrentRock();
    ASSERT_TRUE(player.Grab());
    player.TapAtRock(first);

    // The score goes from 1 to 2 with the new rock and stays there on the way back. The streak and
    // the coins stay as well, but the return counts among the rocks scaled: first, second and
    // first again make 3.
    EXPECT_EQ(Game().CurrentRock(), &first);
    EXPECT_EQ(Game().Score(), 2);
    EXPECT_EQ(Game().ScoreStreak(), 1);
    EXPECT_EQ(Game().SoftCurrencyEarned(), 1);
    EXPECT_EQ(Game().NumRocksScaled(), 3);
    EXPECT_EQ(player.Noticing().sounds.back(), "Tumbak_SFX_Grab_01");
    EXPECT_THAT(player.Noticing().haptics, IsEmpty());
}

TEST_F(Climbing, TapsDoNothingWhileTheHandTravels) {
    StartAsAVeteran();
    player.TapAtRock(player.NextRock(), kSloppy);
    // These taps fall in the time the hand needs to reach the rock. If one of them counted, the
    // score, the coins or the hand that holds would differ from those after a single grab.
    for (int i = 0; i < 3; ++i) player.TapUnderThumb();
    StepFor(200ms);

    EXPECT_EQ(Game().Score(), 2);
    EXPECT_EQ(Game().SoftCurrencyEarned(), 1);
    EXPECT_EQ(player.Climber().LockedHand(), TumbakView::Hand::Right);
}

TEST_F(Climbing, ATapJustAfterAMissDoesNotSaveTheClimber) {
    StartAsAVeteran();
    player.TapAtRock(player.NextRock(), -0.153f);  // One frame before the rock is in reach.
    // By now the rock comes into reach, yet the first tap has settled the round. The single
    // failure sound and haptic show that the later taps do not count as further misses.
    for (int i = 0; i < 3; ++i) player.TapUnderThumb();

    EXPECT_EQ(Game().GameState(), GameState_t::LoseScreen);
    EXPECT_EQ(Game().Score(), 1);
    EXPECT_THAT(player.Noticing().sounds, ElementsAre("Tumbak_SFX_Fail_01"));
    EXPECT_THAT(player.Noticing().haptics, ElementsAre(Haptic::Failure));
}

TEST_F(Climbing, TheClimberTumblesTheWayItSwungAndComesToRestOutOfSight) {
    for (const int grabs : {0, 1}) {
        StartAsAVeteran();
        for (int i = 0; i < grabs; ++i) ASSERT_TRUE(player.Grab());
        player.Miss();
        StepFor(3s);

        const auto& body = *player.Climber().GetGameObject().GetComponent<engine::RigidBody>();
        // The climber starts on the left hand and changes hands with a grab, so it swings, and
        // falls, the other way round after one grab than after none.
        EXPECT_EQ(body.angularVelocity > 0, grabs == 0);
        EXPECT_NEAR(body.GetTransform().Position().y, -6.5f, 0.5f);
        player.LeaveGameOver();
    }
}

TEST_F(Climbing, TheTutorialHoldsANewcomerAtTheFirstThreeRocksOfTwoRounds) {
    // The first two rounds teach three rocks each, and the third must teach none.
    for (const int lessons : {3, 3, 0}) {
        player.StartRound();
        for (int i = 0; i < lessons; ++i) {
            ASSERT_TRUE(StepUntil(TutorialShows, 5s));
            // The lesson waits with the climber held in place, so a tap half a second later still
            // counts as a perfect grab and the streak grows by one.
            StepFor(500ms);
            player.TapUnderThumb();
            EXPECT_FALSE(TutorialShows());
            EXPECT_EQ(Game().ScoreStreak(), i + 1);
        }
        // At 100 degrees a second a full swing takes 3.6 seconds, so 4 seconds cover every angle
        // at which a lesson could begin.
        EXPECT_FALSE(StepUntil(TutorialShows, 4s));
        player.Miss();
        player.LeaveGameOver();
    }
}

TEST_F(Climbing, NoTutorialHandIsLeftWhenTheClimbEnds) {
    player.StartRound();
    // A speed of 0 shows that the tutorial has stopped the climber. The round is then ended
    // through the animator and not by a tap, so the tutorial does not get the grab that would
    // finish its lesson.
    ASSERT_TRUE(StepUntil([] { return test::Player::Climber().RotationSpeedDegreesPerSecond == 0; }));
    player.Climber().GetGameObject().GetComponent<engine::Animator>()->SetTrigger(TumbakStateClimbing::kNextStateWin);
    Step(3);
    EXPECT_FALSE(TutorialShows());
}

TEST_F(Climbing, InTheCrumblingModeARockHoldsForOneSwing) {
    Game().SetGameMode(GameMode_t::CrumblingRocks);
    StartAsAVeteran();
    ASSERT_TRUE(player.Grab());
    // The renderer is fetched while the rock is held, as it is checked after the climber has lost
    // its hold.
    const auto& look = *Game().CurrentRock()->GetGameObject().GetComponent<engine::Renderer>();
    // One full swing takes 360 / 100 = 3.6 seconds. The rock must still hold after 3.5 seconds and
    // be gone after 3.7.
    StepFor(3500ms);
    EXPECT_EQ(Game().GameState(), GameState_t::Climbing);
    StepFor(200ms);
    EXPECT_EQ(Game().GameState(), GameState_t::LoseScreen);
    EXPECT_FALSE(look.IsEnabled());

    player.LeaveGameOver();
    EXPECT_EQ(Game().GameMode(), GameMode_t::CrumblingRocks);
}

TEST_F(Climbing, ALongClimbKeepsTheNextRockOnScreenAndTheWorldSmall) {
    StartAsAVeteran();
    StepFor(1s);
    for (int i = 0; i < 45; ++i) {
        ASSERT_TRUE(player.Grab());
        StepFor(200ms);
        // The view is made smaller by 0.25 on all sides, so a rock at the very edge of the screen
        // does not pass.
        const engine::Rect view = engine::Camera::Main()->View().Inset(engine::Edges::All(0.25f));
        EXPECT_TRUE(view.Contains(player.NextRock().GetTransform().Position())) << "rock " << i;
    }
    // Rocks far below have to be removed on the way: number 20 is gone, and fewer than 45 are left
    // after 45 grabs.
    EXPECT_EQ(Game().GetRockFactory()->GetRockById(20), nullptr);
    EXPECT_LT(engine::Scenes::FindObjectsWithTag(Rock::kRockTag).size(), 45u);
    // The number in the sound's name does not run on with the streak: the 45th perfect grab in a
    // row plays 09.
    EXPECT_EQ(player.Noticing().sounds.back(), "Tumbak_SFX_Streak_09");
}

}  // namespace
}  // namespace GameScene
