/*
 * Runs the app's start-up from scene parts to open scenes and checks what it leaves behind, both
 * when it succeeds and when something is broken. Before StartUp, a test can change the fixture's
 * scene names and resource overrides, and the callback it passes can alter the parts of the scene.
 * Success means that the game scene is open; failure means that a message is shown and a reason is
 * logged. Some faults end the start-up while others are logged or dropped, and the tests fix which
 * is which. Where a test starts the app several times, Restart separates the runs.
 */
#include <thread>

#include "base/files/Files.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/providers/social/SocialSdk.h"
#include "tests/framework/StartUpTest.h"

namespace {

using namespace VeskEngineCore;
using namespace testing;
using engine::Scenes;
using CoreTest = test::StartUpTest;

struct CancelledLoader final : AppLoaderBase {
    CancelledLoader() : AppLoaderBase("Game") {}
    std::string GetName() const override { return "CancelledLoader"; }
    // Hands back a task that is already cancelled, an ending distinct from both success and an
    // error.
    base::Task<> OnAppScenesLoaded() override { return base::CanceledTask(); }
};

TEST_F(CoreTest, BringsUpEveryServiceAndThenTheScenes) {
    Scenes::Register("Sky", [](engine::Scene&) {});
    additionalScenes = {"Sky"};
    StartUp();

    EXPECT_THAT(Problems(), IsEmpty());
    EXPECT_THAT(Scenes::OpenSceneNames(), ElementsAre("Game", "Sky"));
    EXPECT_FALSE(ShowsFailure());
    const engine::GameObject* events = Scenes::FindObject("EventSystem");
    ASSERT_TRUE(events);
    EXPECT_TRUE(events->GetComponent<engine::EventSystem>() && events->GetComponent<engine::StandaloneInputModule>());
    EXPECT_EQ(CurrencyWalletModule::Instance()->CurrencyList().GetItemById(kCoins)->DisplayName(), "Coins");
    EXPECT_EQ(Wallet().GetCurrencyBalance(kCoins), 7);
    EXPECT_TRUE(AppTrackingTransparency::Instance());
    EXPECT_TRUE(providers::SocialSdk::Shared().IsAppActivated());
}

TEST_F(CoreTest, StartsTheKitHearsAnImmediateSessionAndSendsTheTwoCounts) {
    StartUp();
    const auto& bridge = *Scenes::FindComponent<test::FakeBridge>();

    EXPECT_THAT(bridge.initializedWith, ElementsAre("42", "1.5", "token", "y8gqle"));
    EXPECT_EQ(ParloModule::Instance()->Qid(), "9000012345");
    ASSERT_THAT(bridge.counts, SizeIs(2));
    EXPECT_EQ(bridge.counts[0], (TrackedCount{"loadingInit", 0, "sku", "TestOS", "TestPhone", "42"}));
    EXPECT_EQ(bridge.counts[1].kingdom, "complete");
    // This value is matched by its form, a zero and two decimals, while the other fields are
    // compared exactly.
    EXPECT_THAT(bridge.counts[1].phylum, Optional(MatchesRegex("0\\.[0-9][0-9]")));
    EXPECT_EQ(bridge.counts[1].className, "0.02");
}

TEST_F(CoreTest, ALaterSessionFromAnotherThreadReplacesTheQid) {
    StartUp();
    const auto& sessions = ParloModule::Instance()->Bridge()->SessionAcquired();
    std::thread login([&sessions] { sessions.Raise("Email", "9000054321", "78"); });
    // The thread may or may not have raised its session yet, so either value is right until the
    // join. This must stay an EXPECT: an ASSERT that failed here would return with the thread
    // still joinable, and its destructor would end the process.
    EXPECT_THAT(ParloModule::Instance()->Qid(), AnyOf("9000012345", "9000054321"));
    login.join();
    EXPECT_EQ(ParloModule::Instance()->Qid(), "9000054321");
}

TEST_F(CoreTest, TheShippedConfigurationHoldsTheAttributionTokenAndSecret) {
    AppConfigDataModel app;
    AdjustConfigDataModel attribution;
    app.Load();
    attribution.Load();
    // Follows the link that production uses: the app record for that environment names the
    // attribution record by its id.
    const auto* record = attribution.GetConfigDataForId(app.GetDataForEnv(AppEnvironment::Production)->AdjustConfigId);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->adjustAppToken, "q7mzx3rbk5tn");
    EXPECT_THAT((std::array{record->secretId, record->info1, record->info2, record->info3, record->info4}),
                Each(Ne(0)));
}

TEST_F(CoreTest, LeavesOutOptionalStepsAndKeepsAnExistingEventSystem) {
    StartUp([](Core::Parts& parts) {
        parts.parloModule = nullptr;
        parts.userDataModelsLoader = nullptr;
        // Puts the event system on the app's own object, so an object named "EventSystem" found
        // below would mean that start-up had made a second one.
        parts.appInit->GetGameObject().AddComponent<engine::EventSystem>();
    });

    EXPECT_THAT(Problems(), IsEmpty());
    EXPECT_TRUE(IsGameSceneOpen());
    EXPECT_FALSE(Scenes::FindComponent<test::FakeBridge>());
    EXPECT_FALSE(Scenes::FindObject("EventSystem"));
    EXPECT_FALSE(base::FileExists(WalletFile())) << "the copier runs only with a loader";
}

TEST_F(CoreTest, ASocialSdkThatFailsIsOnlyLogged) {
    providers::SocialSdk::Shared().SetAppId("");
    StartUp();

    EXPECT_THAT(Problems(), ElementsAre("VESK: Failed to initialize the social SDK"));
    EXPECT_TRUE(IsGameSceneOpen());
}

TEST_F(CoreTest, AFailedStartUpShowsItsMessageAndLogsWhy) {
    const std::pair<std::function<void(Core::Parts&)>, const char*> brokenScenes[] = {
        {[](auto& parts) { parts.sharedInit = nullptr; }, "Uninitialized variable: SharedInit"},
        {[](auto& parts) { parts.appInit = nullptr; }, "Uninitialized variable: AppInit"},
        {[](auto& parts) { parts.appConfig = nullptr; }, "No instance registered for type AppConfig"}};
    // Each row gives a resource path, the text that replaces it, and part of the expected reason.
    // With nullopt the log says the asset itself is null, while the other rows get further and
    // fail on the content.
    const std::tuple<const char*, std::optional<std::string>, const char*> brokenResources[] = {
        {"DataModels/AppConfigDataModel", std::nullopt, "Loaded TextAsset not null for DataModel: AppConfigDataModel"},
        {"DataModels/AppConfigDataModel", "", "Uninitialized string: Loaded TextAsset text for DataModel"},
        {"DataModels/AppConfigDataModel", "{}", "Loaded AppConfig data for environment: Production"},
        {"DataModels/AdjustConfigDataModel", "{}", "AdjustConfigData live"}};

    const auto expectFailure = [this](const char* reason) {
        EXPECT_TRUE(ShowsFailure()) << reason;
        EXPECT_FALSE(IsGameSceneOpen()) << reason;
        EXPECT_THAT(Problems(), AllOf(Contains(HasSubstr(reason)), Contains(StartsWith("VESK: Start-up failed: "))));
        // Without this, the reasons of earlier cases would stay in the log and could satisfy the
        // Contains checks of a later one.
        ClearLog();
        Restart();
    };
    for (const auto& [breakScene, reason] : brokenScenes) {
        StartUp(breakScene);
        expectFailure(reason);
    }
    for (const auto& [path, text, reason] : brokenResources) {
        // Replaces the whole map, so one resource is broken at a time.
        resources = {{path, text}};
        StartUp();
        expectFailure(reason);
    }
    // The last broken resource would otherwise still fail the start-up, and the scene names below
    // would not be what is tested.
    resources.clear();
    for (const auto& [scene, reason] :
         {std::pair{"", "GameScene cannot be empty"}, {"Nowhere", "Could not load scene: Nowhere"}}) {
        gameScene = scene;
        StartUp();
        expectFailure(reason);
    }
}

TEST_F(CoreTest, ACancelledAppLoadIsAFailureToo) {
    StartUp(
        [](Core::Parts& parts) { parts.appLoader = parts.appInit->GetGameObject().AddComponent<CancelledLoader>(); });
    EXPECT_TRUE(ShowsFailure());
}

TEST_F(CoreTest, AnAdditionalSceneThatCannotLoadEndsTheAppLoad) {
    Scenes::Register("Broken", [](engine::Scene&) { throw base::Exception("no floor"); });
    additionalScenes = {"", "Broken"};
    StartUp();

    EXPECT_TRUE(ShowsFailure());
    // Both messages must be there, so the entry that is logged first does not keep "Broken" from
    // being tried.
    EXPECT_THAT(Problems(), IsSupersetOf({HasSubstr("Scene name not set"), HasSubstr("no floor")}));
}

TEST_F(CoreTest, ADuplicateIdFaultsTheLoaderButNotTheStartUp) {
    // Id 2 stands after the repeated 1, so failing to find it shows where indexing stopped.
    resources["DataModels/CurrencyDataListModel"] = R"({"Items": [{"Id": 1}, {"Id": 1}, {"Id": 2}]})";
    StartUp();

    EXPECT_TRUE(IsGameSceneOpen());
    EXPECT_FALSE(CurrencyWalletModule::Instance()->CurrencyList().GetItemById(2)) << "indexing ended at the duplicate";
    EXPECT_THAT(Problems(), IsEmpty()) << "the group drops the fault of a step it goes on from";
}

TEST_F(CoreTest, QuittingAtAnyFrameOfTheStartUpIsClean) {
    for (int frames = 1; frames <= 6; ++frames) {
        // The delay is set before StartUp so that it comes due while the start-up is under way,
        // one frame later on each pass.
        engine::MainThread::Delay(frames * kFrameTime).OnDone([](const auto&) {
            engine::Destroy(Scenes::FindObject("App"));
        });
        StartUp();
        // Runs beyond the 10 s that a group waits by default for a step, so anything left over
        // from the destroyed app gets its chance to log.
        StepFor(std::chrono::seconds(11));
        Restart();
    }
    EXPECT_THAT(Problems(), IsEmpty());
}

}  // namespace
