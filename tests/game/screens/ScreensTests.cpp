/*
 * The text helpers are checked here as plain functions, and the screens by playing: a test
 * launches the game, taps buttons by name, lets time pass and reads labels by their path. The
 * fixture does not launch by itself, so each screen test calls Launch, and some set a preference
 * or replace a resource before it. Game state such as coins, records and owned skins is set
 * directly, and the screens must then follow it.
 */
#include "game/data/AppDataModels.h"
#include "game/screens/StatisticsText.h"
#include "game/screens/hud/UIScoreStreakNotificationController.h"
#include "game/screens/leaderboard/UIFakeLeaderBoardController.h"
#include "platform/engine/scene/Resources.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/EventSystem.h"
#include "tests/support/game/GameTest.h"

namespace {

using Brindlewick::UIFakeLeaderBoardView;

TEST(StatisticsText, SplitsMinutesFromSecondsAndWritesHeightsWithoutNeedlessDigits) {
    // Minutes appear only above 60 seconds, so 60 stays "60 sec" while 61 splits. They never roll
    // over into hours: 7200 gives 120 minutes.
    for (const auto& [seconds, text] : {std::pair<std::int64_t, std::string>{0, "0 sec"},
                                        {60, "60 sec"},
                                        {61, "1 min\n1 sec"},
                                        {7200, "120 min\n0 sec"}})
        EXPECT_EQ(GameScene::DurationText(seconds), text);
    // The zero before the point is dropped, as in ".25 m", but a height that rounds to nothing,
    // such as 0.00005, must still read "0 m".
    for (const auto& [height, text] :
         {std::pair{0.0f, "0 m"}, {0.00005f, "0 m"}, {0.25f, ".25 m"}, {2.5f, "2.5 m"}, {12.0f, "12 m"}})
        EXPECT_EQ(GameScene::HeightText(height), text);
}

TEST(RivalNames, AreSeededByTheAccountNumberOrElseByTheWholeText) {
    // The seed is the number after the leading "10000". In the longer id below that tail is
    // 2147483648, one more than a signed 32-bit integer holds, so the text has to serve instead.
    EXPECT_EQ(Brindlewick::RivalNamesSeed("1000012345"), 12345);
    // Offline there is no account; a tail too long for 32 bits, or no number at all, still picks one set for good.
    for (const std::string qid : {"", "100002147483648", "guest"})
        EXPECT_EQ(Brindlewick::RivalNamesSeed(qid), Brindlewick::RivalNamesSeed(std::string(qid)));
    // The two texts differ only in their last letter, so a seed taken from just a part of the text
    // could fail here.
    EXPECT_NE(Brindlewick::RivalNamesSeed("guest"), Brindlewick::RivalNamesSeed("guess"));
}

using namespace std::chrono_literals;
using Screens = test::GameTest;

TEST_F(Screens, ARecordAboveTwentyIsCheeredOncePerRound) {
    player.Launch();
    SkipTutorial();
    Statistics().SetHighScore(20);
    player.StartRound();
    // The loop ends only because each action raises the score. No time passes inside it, so the
    // screens see just the final score.
    const auto scoreUntil = [](int score) {
        while (Game().Score() < score) Game().AddScoreIncrementingAction(false);
    };
    // A score of 20 only equals the record and must not be cheered; 21 is the first to beat it.
    scoreUntil(20);
    StepFor(100ms);
    EXPECT_FALSE(player.Find("UINewHighScoreToasterView"));
    scoreUntil(21);
    StepFor(100ms);
    EXPECT_TRUE(player.Find("UINewHighScoreToasterView"));
    // The first toaster has to be gone by now, or the last check would find it and take it for a
    // second one.
    StepFor(5s);
    scoreUntil(30);
    StepFor(100ms);
    EXPECT_FALSE(player.Find("UINewHighScoreToasterView"));
}

TEST_F(Screens, EachStreakNoticeGoesThreeSecondsAfterItCame) {
    player.Launch();
    SkipTutorial();
    player.StartRound();
    // Notices can overlap, so they are counted; a lookup by name would not tell one from two.
    const auto notices = [] {
        return std::ranges::count_if(engine::Scenes::ActiveObjects(), [](const engine::GameObject* object) {
            return object->GetComponent<GameScene::UIScoreStreakNotificationView>() != nullptr;
        });
    };
    Game().AddScoreIncrementingAction(true);
    StepFor(100ms);
    EXPECT_EQ(player.TextOf("UIScoreStreakNotificationView"), "+ 1");
    // The second notice comes 1 s after the first. At 2.5 s both are up, at 3.5 s the first has
    // passed its 3 s while the second is 2.5 s old, and at 4.5 s both are gone.
    StepFor(900ms);
    Game().AddScoreIncrementingAction(true);
    StepFor(1500ms);
    EXPECT_EQ(notices(), 2);
    StepFor(1s);
    EXPECT_EQ(notices(), 1);
    StepFor(1s);
    EXPECT_EQ(notices(), 0);
}

TEST_F(Screens, TheHudCountsTheRoundsCoinsOnTopOfTheWallet) {
    player.Launch();
    SkipTutorial();
    AddCoins(40);
    player.StartRound();
    const int wallet = Coins();
    Game().AddSoftCurrency(3);
    StepFor(100ms);
    // With nothing earned, a HUD that showed the wallet alone would pass the last check.
    ASSERT_GT(Game().SoftCurrencyEarned(), 0);
    EXPECT_EQ(Coins(), wallet) << "the round's coins reach the wallet only at the end";
    EXPECT_EQ(player.TextOf("UIInGameView/Coins/Value"), std::to_string(wallet + Game().SoftCurrencyEarned()));
}

TEST_F(Screens, TheGameOverScreenShowsWholeSecondsTheRocksBelowTheFallAndATieAsARecord) {
    player.Launch();
    SkipTutorial();
    // Both rounds end with a score of 1, so a record of 1 is a tie and is cheered, while a record
    // of 5 is not reached. The record is set anew on each pass, before the round starts.
    for (const auto& [highScore, cheered] : {std::pair{1, true}, {5, false}}) {
        Statistics().SetHighScore(highScore);
        player.StartRound();
        StepFor(2s);
        player.Miss();
        player.WaitFor("OK");
        ASSERT_EQ(Game().Score(), 1);
        const auto milliseconds = Game().TimeSpentMSecs();
        // A whole number of seconds could not show that the fraction is cut off. For example, 2345
        // ms must read "2 sec".
        ASSERT_NE(milliseconds % 1000, 0);

        EXPECT_EQ(player.TextOf("UIGameOverScreenView/Score"), "1");
        EXPECT_EQ(static_cast<bool>(player.Find("UIGameOverScreenView/NewHighScore")), cheered) << highScore;
        EXPECT_EQ(player.TextOf("UIGameOverScreenView/TimeSpent/Value"), std::to_string(milliseconds / 1000) + " sec");
        EXPECT_EQ(Game().NumRocksScaled(), 2) << "the rock grabbed at the start and the fall";
        // The label shows one less than the counter, here 2 - 1 = 1, because the rock of the fall
        // is left out.
        EXPECT_EQ(player.TextOf("UIGameOverScreenView/RocksScaled/Value"), "1");
        player.LeaveGameOver();
    }
}

TEST_F(Screens, TheGameOverScreenHoldsOneBoardRoundAfterRound) {
    player.Launch();
    for (int round = 0; round < 3; ++round) {
        player.StartRound();
        player.Miss();
        player.WaitFor("OK");
        StepFor(500ms);
        // Boards are counted, not just found, so one left over from an earlier round would show up
        // as a second.
        EXPECT_EQ(std::ranges::count_if(engine::Scenes::ActiveObjects(),
                                        [](const engine::GameObject* object) {
                                            return object->GetComponent<UIFakeLeaderBoardView>() != nullptr;
                                        }),
                  1)
            << "round " << round;
        player.LeaveGameOver();
    }
}

TEST_F(Screens, TheBoardOpensOnceThereIsARecordAndScrollsToThePlayersRow) {
    player.Launch();
    StepFor(100ms);
    EXPECT_FALSE(player.Find("Leaderboard"));
    EXPECT_FALSE(player.Find("HighScore"));
    Statistics().SetHighScore(1);  // Below every rival, so the player's row is the last of the board.
    StepFor(100ms);
    EXPECT_EQ(player.TextOf("HighScore"), "1");

    player.Choose("Leaderboard");
    player.WaitFor("UIFakeLeaderBoardView");
    engine::GameObject* ours = nullptr;
    // The component is tested first because only board entries are sure to have a "Name" child to
    // read.
    for (engine::GameObject* object : engine::Scenes::ActiveObjects())
        if (object->GetComponent<Brindlewick::UIFakeLeaderBoardEntry>() &&
            object->FindChild("Name")->GetComponent<engine::Label>()->GetText() == "You")
            ours = object;
    ASSERT_TRUE(ours);
    // The topmost object at the row's centre may be a label inside the row, so the search climbs
    // through its parents. A row scrolled out of view has something else, or nothing, at that
    // point, and the result is false.
    const auto inView = [ours] {
        for (engine::GameObject* hit = engine::EventSystem::ObjectAt(test::User::CenterOf(*ours)); hit;
             hit = hit->Parent())
            if (hit == ours) return true;
        return false;
    };
    EXPECT_FALSE(inView());
    StepFor(2500ms);
    EXPECT_TRUE(inView());

    player.Choose("UIFakeLeaderBoardDialogView/Close");
    StepFor(100ms);
    EXPECT_FALSE(player.Find("UIFakeLeaderBoardDialogView"));
}

TEST_F(Screens, TheSettingsClickAndPulseOnlyWhenSwitchedOn) {
    using testing::Contains;
    using testing::ElementsAre;
    using testing::IsEmpty;
    player.Launch();
    player.Choose("Settings");
    player.WaitUntilShown("PlayerId");
    EXPECT_EQ(player.TextOf("PlayerId"), "") << "offline, there is no account id to show";
    auto& noticed = player.Noticing();
    // The record is emptied before the tap and returned as a copy, so each result holds what that
    // one tap caused, and the next toggle does not alter it.
    const auto toggle = [&](std::string_view button) {
        noticed = {};
        player.Choose(button);
        return noticed;
    };

    // Both settings start switched on, so the first tap turns one off and must already be silent.
    // The second turns it on and gives the feedback itself.
    EXPECT_THAT(toggle("Sound").sounds, IsEmpty());
    EXPECT_THAT(toggle("Sound").sounds, Contains("Tumbak_SFX_UI_Interact_02"));
    EXPECT_THAT(toggle("Haptics").haptics, IsEmpty());
    EXPECT_THAT(toggle("Haptics").haptics, ElementsAre(engine::Haptic::SoftImpact));
}

TEST_F(Screens, MusicSwitchedOffAndOnOverTheMenuPlaysOnAtOnce) {
    player.Launch();
    player.Choose("Settings");
    player.Choose("Music");
    EXPECT_THAT(player.Noticing().music, testing::IsEmpty());
    StepFor(1s);
    player.Choose("Music");
    EXPECT_THAT(player.Noticing().music, testing::ElementsAre("Tumbak_Music_Menu"));
    // Nothing clears the record in this test, so a restart of the track would raise the count to
    // 2.
    EXPECT_EQ(std::ranges::count(player.Noticing().sounds, "Tumbak_Music_Menu"), 1) << "it goes on, not again";
}

TEST_F(Screens, MusicSwitchedOnOverTheMenuWaitsForTheNextMenu) {
    // This must come before the launch, so that the menu opens with music off and there is no
    // started track to resume. That is the difference from the test above.
    engine::Application::Preferences().SetInt("audio-ctrl-music", 0);
    player.Launch();
    player.Choose("Settings");
    player.Choose("Music");
    StepFor(1s);
    EXPECT_THAT(player.Noticing().music, testing::IsEmpty());

    player.Choose("UISettingsView/Close");
    // Going to the skins and back makes the menu appear anew, and that is what starts the music.
    player.Choose("Skins");
    player.Choose("Back");
    player.WaitFor("Play");
    EXPECT_THAT(player.Noticing().music, testing::ElementsAre("Tumbak_Music_Menu"));
}

TEST_F(Screens, ABoardWithTooFewNamesStillShowsEveryRival) {
    // The names are replaced before the launch, so that the game meets only this one set with its
    // single name.
    engine::Resources::OverrideText("DataModels/FakePlayerNamesDataModel", R"({"nameSets": [{"names": ["Ann"]}]})");
    player.Launch();
    const auto rows = Brindlewick::UIFakeLeaderBoardController::GetFakeEntries();
    // Twenty rivals and the player make 21 rows. The one name is used once and not repeated to
    // fill the others.
    EXPECT_EQ(rows.size(), 21u);
    EXPECT_EQ(std::ranges::count(rows, "Ann", &Brindlewick::FakeLeaderBoardEntry::name), 1);
    EXPECT_THAT(Problems(), testing::ElementsAre(testing::HasSubstr("only 1 names for 20")));
    ClearLog();
}

TEST_F(Screens, SkinTilesToggleAndShowWhatTheClimberWears) {
    player.Launch();
    for (const int owned : {1, 2, 5}) Skins().AddSkinToOwnedSkins(owned);
    player.Choose("Skins");
    player.WaitFor("UISkinsInventoryView/Back");
    engine::GameObject& grid = player.Get("Grid");
    // Tile numbers are compared with skin ids directly below. That works because tile 0 wears
    // nothing and the ids follow from 1 without a gap.
    const auto selected = [&grid] {
        std::vector<int> tiles;  // The tile for wearing nothing comes first, then the skins by id.
        for (int tile = 0; tile < grid.ChildCount(); ++tile)
            if (grid.Child(tile).FindChild("Select/TileSelected")->IsActiveSelf()) tiles.push_back(tile);
        return tiles;
    };
    using testing::ElementsAre;
    EXPECT_THAT(selected(), ElementsAre(0));

    // A head and a torso go together; a second head replaces the first; a worn skin's tile takes it off.
    for (const auto& [tile, worn] : {std::pair<int, std::vector<int>>{1, {1}}, {5, {1, 5}}, {2, {5, 2}}, {5, {2}}}) {
        player.Tap(grid.Child(tile));
        EXPECT_EQ(Skins().CurrentAppliedSkins(), worn) << "after tile " << tile;
        // Worn skins are listed in the order they were put on, the selected tiles by position:
        // after tile 2 that is {5, 2} against {2, 5}. Hence the comparison without order.
        EXPECT_THAT(selected(), testing::UnorderedElementsAreArray(worn)) << "after tile " << tile;
    }
    player.Tap(grid.Child(0));
    EXPECT_THAT(Skins().CurrentAppliedSkins(), testing::IsEmpty());
    EXPECT_THAT(selected(), ElementsAre(0));

    // A skin that is not owned is only shown, on a panel in place of the grid.
    player.Tap(grid.Child(3));
    EXPECT_THAT(Skins().CurrentAppliedSkins(), testing::IsEmpty());
    EXPECT_FALSE(grid.IsActiveSelf());
    ASSERT_TRUE(player.Find("LockedSkin"));
    player.Tap("LockedSkin/Close");
    EXPECT_TRUE(grid.IsActiveSelf());
    EXPECT_FALSE(player.Find("LockedSkin"));
}

TEST_F(Screens, ABoxIsSoldForItsPriceToTheLastCoinAndNotForLess) {
    player.Launch();
    // The price is read from the game's data, so the test holds when it is changed. One coin less
    // must be refused, and the exact price must leave 0.
    const int price = Data::AppDataModels::Instance()->LootBoxData().GetCostForLootBoxNumber(1);
    AddCoins(price - 1);
    player.Choose("Shop");
    player.WaitFor("Close");
    EXPECT_FALSE(player.CanReach("Buy"));
    player.Tap("CannotBuy");
    EXPECT_EQ(Coins(), price - 1);
    player.Choose("Close");

    AddCoins(1);
    player.Choose("Shop");
    player.Choose("Buy");
    player.WaitFor("Costumes");
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Statistics().NumLootBoxesOpened(), 1);
    // The player owned no skins before, so the one skin here came out of the box.
    EXPECT_THAT(Skins().OwnedSkins(), testing::SizeIs(1));
}

}  // namespace
