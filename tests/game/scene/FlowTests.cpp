#include "base/text/Format.h"
#include "framework/services/AppConfig.h"
#include "framework/services/IParloBridge.h"
#include "game/data/AppDataModels.h"
#include "game/scene/flow/GameSceneController.h"
#include "game/screens/settings/UIDebugSettingsController.h"
#include "game/shell/DebugCheats.h"
#include "game/shell/debug/DebugController.h"
#include "platform/engine/scene/Resources.h"
#include "platform/engine/scene/Scene.h"
#include "tests/support/Pinned.h"
#include "tests/support/game/GameTest.h"

namespace GameScene {
namespace {

using namespace std::chrono_literals;
using namespace VeskEngineCore;
using engine::Haptic;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;

// A shown dialog holds its controller, so none is made outside DialogController::Create(): not with the arguments
// alone, nor with a key made from braces.
template <typename TController, typename... Args>
concept MadeWithoutCreate = requires(Args... args) {
    // A call that does not compile makes the concept false and is no error, which is what lets the
    // assertion below test for it.
    TController({}, args...);
};
static_assert(!std::is_constructible_v<UIDebugSettingsController, Action>);
static_assert(!MadeWithoutCreate<UIDebugSettingsController, Action>);
// Nor copied, as the copy would belong to no shared_ptr.
static_assert(test::Pinned<UIDebugSettingsController>);

// Records the counts and leaves the rest of the interface empty. It is a component as well, so
// that it can be added to an object of the running game.
struct CountingBridge : engine::Component, IParloBridge {
    void Initialize(const std::string&, const std::string&, const AdjustConfigData&) override {}
    const SessionEvent& SessionAcquired() const override { return session; }
    std::string OperatingSystem() const override { return {}; }
    std::string DeviceModel() const override { return {}; }
    void LogCount(const TrackedCount& count) override {
        // A count is written as counter, kingdom, value and, in brackets, phylum and class name.
        // In "game start=0 [7|]" the phylum is 7 and the class name is empty.
        counts.push_back(base::Format("{0} {1}={2} [{3}|{4}]", count.counter, count.kingdom, count.value, count.phylum,
                                      count.className));
    }

    SessionEvent session;
    std::vector<std::string> counts;
};

class Flow : public test::GameTest {
protected:
    // The object that takes the bridge exists only once the game is launched, so counts sent
    // during the launch are not among the recorded ones.
    Flow() {
        player.Launch();
        bridge = player.Get("Core").AddComponent<CountingBridge>();
    }

    // Empties the record as it returns it, so a second call gives just what was counted since the
    // first.
    std::vector<std::string> TakeCounts() { return std::exchange(bridge->counts, {}); }

    // With an id that no skin has, such as -1, every listed skin becomes owned.
    static void OwnAllBut(int missingId) {
        for (const auto& skin : Data::AppDataModels::Instance()->SkinList().Items())
            if (skin.Id != missingId) Skins().AddSkinToOwnedSkins(skin.Id);
    }

    /// Puts an app configuration of the development environment in place of the production one.
    bool RunInDevelopment() {
        // The text is replaced before Load() reads it. The result is true only if the set-up has
        // finished by the time it returns, and the tests that call this stop if it is false.
        engine::Resources::OverrideText("DataModels/AppConfigDataModel", R"({"_configs":[{"_env":"Dev"}]})");
        auto& configs = player.Get("Game").AddComponent<AppConfigDataContainer>();
        configs.GetDataModels().front()->Load();
        return player.Get("Game").AddComponent<AppConfig>(configs, AppEnvironment::Dev).InitializeAsync().IsDone();
    }

    void BuyABox() {
        // Enough coins are added first, as the tap on Buy has to succeed.
        AddCoins(1000);
        player.Choose("Shop");
        player.Choose("Buy");
    }

    engine::Handle<CountingBridge> bridge;
};

TEST_F(Flow, ALostRoundIsRecordedAndATieIsAHighScore) {
    // These values are set before the round, as the counts below are built on them. The first jump
    // gives a score of 1, which ties with the high score of 1, and the 100 seconds played before
    // grow to 102 with the two of this round.
    Statistics().SetNumRoundsPlayed(7);
    Statistics().SetHighScore(1);
    Statistics().SetTotalTimePlayedSeconds(100);
    player.StartRound();
    StepFor(2s);
    player.Miss();
    const auto milliseconds = Game().TimeSpentMSecs();

    EXPECT_THAT(TakeCounts(), ElementsAre("game start=0 [7|]", "game high_score=1 [7|]", "game engagement=102 [7|]",
                                          "game failed=1 [7|2]"));
    // The counts of the round still carry 7, the number of rounds before it. The total goes up to
    // 8 and first appears in the count for the load that follows.
    EXPECT_EQ(Statistics().NumRoundsPlayed(), 8);
    EXPECT_EQ(Statistics().NumRocksScaled(), 2);
    EXPECT_FLOAT_EQ(Statistics().TotalHeightClimbed(), 3.3f);

    StepFor(550ms);
    EXPECT_FALSE(player.Find("OK") || player.Find("UIInGameView"));
    // The round's clock has to stand still once the climber has missed, although more than half a
    // second has passed.
    EXPECT_EQ(Game().TimeSpentMSecs(), milliseconds);
    player.LeaveGameOver();
    EXPECT_THAT(TakeCounts(), ElementsAre(MatchesRegex(R"(game load=[0-9]+ \[8\|\])")));
}

TEST_F(Flow, ARoundStartsEvenWhenPlayIsTappedInTheFrameOfOK) {
    player.StartRound();
    player.Miss();
    player.WaitFor("OK");
    StepFor(500ms);
    // Both halves of the tap go straight to the input with no step between them, so no frame
    // passes before the next round is asked for.
    for (const auto action : {engine::PointerAction::Down, engine::PointerAction::Up})
        engine::Input::Push(engine::PointerInput{action, player.ScreenPoint(0.5f, 0.85f)});
    player.StartRound();
    EXPECT_EQ(Game().Score(), 1);
}

TEST_F(Flow, ABoxGivesTheMissingSkinAtOnceAndShowsItInTime) {
    // With a single skin left to win, the box can give no other, and the test does not depend on
    // chance.
    OwnAllBut(7);
    BuyABox();
    // The skin is owned as soon as the box is bought, before anything is shown: 1.4 seconds later
    // the prize is still hidden, and it appears within the next 0.2.
    EXPECT_EQ(Skins().OwnedSkins().back(), 7);
    EXPECT_EQ(Statistics().NumLootBoxesOpened(), 1);
    EXPECT_THAT(TakeCounts(), ElementsAre("game lootbox_open=7 [|]", MatchesRegex("game lootbox_purchase=.*")));

    StepFor(1400ms);
    EXPECT_FALSE(player.Find("Prize/Showcase") || player.Find("Done"));
    StepFor(200ms);
    EXPECT_TRUE(player.Find("Prize/Showcase"));
    player.Choose("Done");
    EXPECT_THAT(player.Noticing().sounds,
                testing::IsSupersetOf({"Tumbak_SFX_LootAnticipate_03", "Tumbak_SFX_LootOpen_01"}));
    EXPECT_EQ(player.Noticing().haptics.back(), Haptic::HeavyImpact);

    // All the listed skins are now owned, so the shop leads to a view that says so, and its OK
    // goes back to the menu.
    player.Choose("Shop");
    player.Choose("UIAllLootDoneView/OK");
    player.WaitFor("Play");
}

TEST_F(Flow, ABoxStillOpensWhenEveryListedSkinIsOwned) {
    OwnAllBut(-1);
    // With 99 owned on top of the listed skins the shop still offers a box, unlike at the end of
    // the test above. The box has nothing new to give, so the owned skins must come out as they
    // went in.
    Skins().AddSkinToOwnedSkins(99);
    const auto owned = Skins().OwnedSkins();
    BuyABox();
    player.Choose("Costumes");

    EXPECT_EQ(Skins().OwnedSkins(), owned);
    EXPECT_EQ(Game().GameState(), GameState_t::SkinsScreen);
    EXPECT_TRUE(player.Get("Climber/Torso").GetComponent<engine::Renderer>()->IsEnabled());
}

TEST_F(Flow, TheSkinsScreenCountsWhatIsNewlyWornAndLeadsToTheShop) {
    const auto& list = Data::AppDataModels::Instance()->SkinList();
    player.Climber().ApplySkin(list.GetItemById(1));
    player.Choose("Skins");
    player.Climber().ApplySkin(list.GetItemById(5));
    EXPECT_FALSE(player.Find("Ground"));

    player.Choose("UISkinsInventoryView/Shop");
    // One count is sent, for the skin put on while the screen was open. Skin 1 was worn before and
    // is not counted.
    EXPECT_THAT(TakeCounts(), ElementsAre("game skin_applied=5 [|]"));
    StepFor(600ms);
    EXPECT_TRUE(player.Find("Cost") && player.Find("Ground") && !player.Find("Play"));
}

TEST_F(Flow, TheSkinsScreenGivesEachTileItsOwnPlaceInTheGrid) {
    player.Choose("Skins");
    StepFor(1s);
    const auto bounds = [](engine::GameObject& object) {
        // Corners 0 and 2 lie opposite each other and give the smallest and the largest point of
        // the rectangle.
        const auto corners = engine::RectTransform::Of(object).WorldCorners();
        return engine::Rect{glm::vec2(corners[0]), glm::vec2(corners[2])};
    };
    engine::GameObject& grid = player.Get("Grid");
    ASSERT_EQ(grid.ChildCount(), std::ssize(Data::AppDataModels::Instance()->SkinList().Items()) + 1);
    for (int i = 0; i < grid.ChildCount(); ++i) {
        const engine::Rect tile = bounds(grid.Child(i));
        EXPECT_TRUE(bounds(grid).Contains(tile.min) && bounds(grid).Contains(tile.max)) << "tile " << i;
        // Compares a tile with those before it, so every pair is checked once and no tile is
        // compared with itself.
        for (int j = 0; j < i; ++j)
            EXPECT_TRUE(tile.Intersection(bounds(grid.Child(j))).IsEmpty()) << "tiles " << j << " and " << i;
    }
}

TEST_F(Flow, WhatFollowsTheSkinsScreenHalfASecondLaterYieldsToAQuickerPlayer) {
    player.Choose("Skins");
    player.Choose("UISkinsInventoryView/Shop");
    // The shop is due half a second after the skins screen closes. Going back to the skins before
    // that must cancel it, and so must starting a round, as tried below.
    player.Choose("UIMainMenuView/Skins");
    StepFor(1s);
    EXPECT_FALSE(player.Find("Cost") || player.Find("Ground"));

    player.Choose("UISkinsInventoryView/Shop");
    player.StartRound();
    StepFor(1s);
    EXPECT_FALSE(player.Find("Cost"));
}

TEST_F(Flow, TheShopThatFollowsTheSkinsScreenYieldsToADialogOpenedOverTheMenu) {
    Statistics().SetHighScore(5);  // For the leaderboard's button to show.
    for (const std::string_view opened : {"UISettingsView", "UIFakeLeaderBoardDialogView"}) {
        SCOPED_TRACE(opened);
        player.Choose("Skins");
        player.Choose("UISkinsInventoryView/Shop");
        player.Choose(opened == "UISettingsView" ? "UIMainMenuView/Settings" : "UIMainMenuView/Leaderboard");
        StepFor(1s);
        EXPECT_TRUE(player.Find(opened));
        EXPECT_FALSE(player.Find("Cost"));
        // Closing the dialog brings back the menu, from which the second pass starts.
        player.Choose(std::string(opened) + "/Close");
    }
}

TEST_F(Flow, InProductionThereAreNoCheats) {
    // Setting the cheat must have no effect here, so reading it back still gives false.
    DebugCheats::SetCheatModeEasyGrabbing(true);
    EXPECT_FALSE(DebugCheats::GetCheatModeEasyGrabbing());
    EXPECT_EQ(engine::Scenes::FindComponent<DebugController>(), nullptr);

    const auto controller = VeskEngineCore::DialogController::Create<UIDebugSettingsController>([] {});
    controller->PresentDialog();
    StepFor(100ms);
    EXPECT_THAT(Problems(), Contains(HasSubstr("Failed asserting that: No debug-settings in Production builds")));
    ClearLog();
    EXPECT_FALSE(controller->IsShowingDialog());
    EXPECT_FALSE(player.Find("UIDebugSettingsView"));
}

TEST_F(Flow, ElsewhereThreeFingersToggleTheDebugScreenTwiceASecond) {
    ASSERT_TRUE(RunInDevelopment());
    player.Get("Game").AddComponent<DebugController>();
    StepFor(1s);

    // The three fingers go down together and are not lifted again. The screen is open after 0.4
    // seconds, and as they still rest there it is toggled away once half a second is over, which
    // the further 0.2 seconds reach.
    for (const int finger : {0, 1, 2}) player.Press(player.ScreenPoint(0.5f, 0.01f), finger);
    StepFor(400ms);
    player.Choose("EasyGrab");
    EXPECT_TRUE(DebugCheats::GetCheatModeEasyGrabbing());
    StepFor(200ms);
    EXPECT_FALSE(player.Find("EasyGrab"));
}

TEST_F(Flow, TheDebugScreenGrantsCoinsAndCostumesAndFlipsTheCheatOnEveryChange) {
    ASSERT_TRUE(RunInDevelopment());
    const auto controller = VeskEngineCore::DialogController::Create<UIDebugSettingsController>([] {});
    controller->PresentDialog();
    player.WaitFor("UIDebugSettingsView/Add1");
    const int coins = Coins();
    // 1 + 10 + 100 + 10 = 121. The second tap on Add10 shows that a button can be used more than
    // once.
    for (const char* grant : {"Add1", "Add10", "Add100", "Add10"}) player.Tap(grant);
    EXPECT_EQ(Coins(), coins + 121);

    player.Tap("Grant");
    EXPECT_EQ(Skins().OwnedSkins().size(), Data::AppDataModels::Instance()->SkinList().Items().size());
    // Each tap flips the cheat, and the controller has to agree with it every time. The last one
    // leaves it on, so that switching it off from code just below is a real change.
    for (const bool on : {true, false, true}) {
        player.Tap("EasyGrab");
        EXPECT_EQ(DebugCheats::GetCheatModeEasyGrabbing(), on);
        EXPECT_EQ(controller->EasyGrab(), on);
    }
    controller->SetEasyGrab(false);
    EXPECT_FALSE(DebugCheats::GetCheatModeEasyGrabbing());

    // Without listeners the controls may still be tapped, but nothing must follow. The cheat is
    // off beforehand, so a tap that still got through would turn it on and be noticed.
    player.Get("UIDebugSettingsView").GetComponent<UIDebugSettingsView>()->RemoveAllListeners();
    for (const char* control : {"Add100", "EasyGrab"}) player.Tap(control);
    EXPECT_EQ(Coins(), coins + 121);
    EXPECT_FALSE(DebugCheats::GetCheatModeEasyGrabbing());
}

}  // namespace
}  // namespace GameScene
