// The whole game, by the pointer alone. With TUMBAK_SCREENSHOTS set to a folder, each screen is pictured there.

#include "game/content/Game.h"
#include "game/data/AppDataModels.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/text/Text.h"
#include "tests/support/game/GameTest.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

// Tells one continuous story per language, in which each helper starts from the screen the one
// before it left, so their order in the test matters. The first round earns the coins that pay for
// a loot box, its skin is put on, and the music is switched off. After the restart, the score, the
// remaining coins, the skin and the silence must all have been kept. A separate test checks what
// three less exact rounds bring in.
class Journey : public test::GameTest, public testing::WithParamInterface<std::string> {
protected:
    void SetDeviceLanguage() {
        engine::SystemInfo::Modify([](engine::SystemInfo& info) { info.systemLanguage = GetParam(); });
    }

    /// Once the screen has come to rest, every text on it must fit its place.
    void LookAt(const std::string& screen, base::TimeSpan after = 400ms) {
        StepFor(after);
        player.Screenshot(GetParam() + "-" + screen);
        for (const engine::GameObject* object : engine::Scenes::ActiveObjects()) {
            auto* text = object->GetComponent<engine::Text>();
            // Objects without a text pass. The message may call GetText() because it is built only
            // when the check fails, and then the pointer is not null.
            EXPECT_TRUE(!text || text->Info().fits) << screen << ": " << text->GetText();
        }
    }

    void PlayTheFirstRound() {
        player.StartRound();
        player.WaitUntilShown("Hand/Words");
        LookAt("tutorial");
        // ASSERT_TRUE leaves only this method, so after a failed grab the test itself still goes
        // on to its next step.
        for (int rock = 0; rock < 9; ++rock) ASSERT_TRUE(player.Grab());
        LookAt("climb", 150ms);
        player.Miss();
        player.WaitFor("OK");
        LookAt("game-over", 2500ms);
    }

    void BuyAndWearASkin() {
        player.Choose("Shop");
        LookAt("shop");
        player.Choose("Buy");
        player.WaitFor("Costumes");
        LookAt("loot-box", 0ms);
        player.Choose("Costumes");
        player.WaitFor("Back");
        // The id of the first owned skin is also what picks its cell in the grid.
        player.Tap(player.Get("Grid").Child(Skins().OwnedSkins().at(0)));
        LookAt("skins", 1s);
        player.Choose("Locked");
        LookAt("locked-skin");
        player.Choose("LockedSkin/Close");
        player.Choose("Back");
    }

    void VisitTheLeaderboardAndSettings() {
        player.Choose("Leaderboard");
        LookAt("leaderboard", 2500ms);
        EXPECT_FALSE(player.CanReach("Play"));
        player.Choose("Close");

        player.Choose("Settings");
        LookAt("settings");
        // Switches the music off; the last check after the restart relies on it.
        player.Choose("Music");
        player.Choose("Privacy");
        player.Choose("Close");
    }
};

TEST_P(Journey, FromTheFirstStartThroughEveryScreenAndBackAfterARestart) {
    SetDeviceLanguage();
    Brindlewick::StartGame();
    EXPECT_TRUE(player.Find("LoadingIndicator"));
    player.WaitFor("Play");
    LookAt("menu");
    EXPECT_THAT(player.Noticing().music, ElementsAre("Tumbak_Music_Menu"));

    PlayTheFirstRound();
    // Read while the game-over screen is still up, and kept for the comparisons after the restart.
    // The coins are still 0 at this point and become `earned` only once that screen is left.
    const int score = Game().Score(), earned = Game().SoftCurrencyEarned();
    EXPECT_EQ(player.TextOf("UIGameOverScreenView/Score"), std::to_string(score));
    EXPECT_EQ(Coins(), 0);
    player.LeaveGameOver();
    EXPECT_EQ(Coins(), earned);

    BuyAndWearASkin();
    const int skin = Skins().OwnedSkins().at(0);
    VisitTheLeaderboardAndSettings();
    EXPECT_THAT(player.Noticing().openedUrls, ElementsAre("https://www.example.com/privacy-policy/"));

    Restart();
    SetDeviceLanguage();
    player.Launch();
    LookAt("menu-again");
    const int price = Data::AppDataModels::Instance()->LootBoxData().GetCostForLootBoxNumber(1);
    EXPECT_EQ(player.TextOf("HighScore"), std::to_string(score));
    // If 120 coins were earned and the box cost 100, for example, 20 must be left.
    EXPECT_EQ(player.TextOf("Coins"), std::to_string(earned - price));
    EXPECT_THAT(player.Climber().CurrentSkinDatas(), ElementsAre(testing::Field(&Data::SkinData::Id, skin)));
    EXPECT_THAT(player.Noticing().music, IsEmpty());
}

// The language also ends the test's name, as in In/Journey.<test>/French, so each value must be a
// valid name without spaces.
INSTANTIATE_TEST_SUITE_P(In, Journey, testing::Values("English", "French", "German", "Italian", "Spanish", "Russian"),
                         [](const auto& language) { return language.param; });

using Newcomer = test::GameTest;

TEST_F(Newcomer, WithUnsteadyTapsAffordsABoxAndPassesARivalInThreeRounds) {
    player.Launch();
    for (int round = 0; round < 3; ++round) player.PlayRound(0.08f);

    // Nothing is bought in this test, so these are the takings of all three rounds.
    EXPECT_GE(Coins(), Data::AppDataModels::Instance()->LootBoxData().GetCostForLootBoxNumber(1));
    EXPECT_GT(Statistics().HighScore(),
              Data::UserDataModels::Instance()->UserFakeLeaderBoardScores().GetScoreForPlayerIndex(0));
}

}  // namespace
