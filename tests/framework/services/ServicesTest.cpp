/*
 * Exercises the services that the rest of the framework reaches through an instance lookup: the
 * locator itself, prefab and scene loading, localized strings and the currency wallet. Tests that
 * need the whole app call StartUp first, while the string tests initialize an object of their own
 * from overridden text resources. Failures are mostly checked through the log that Problems
 * returns, because many of these calls report bad input there and carry on. Asynchronous loads
 * finish only when frames are stepped, so the order of calls, steps and checks matters.
 */
#include <climits>

#include "platform/engine/SystemInfo.h"
#include "platform/engine/scene/Resources.h"
#include "tests/framework/StartUpTest.h"

namespace {

using namespace VeskEngineCore;
using namespace testing;
using engine::GameObject;
using engine::Resources;

using InstanceLocatorTest = test::AppTest;

TEST_F(InstanceLocatorTest, GivesTheLatestLivingInstanceAndOtherwiseLogsAndThrowsOnUse) {
    AppStrings first;
    InstanceLocator::RegisterInstance<IAppStrings>(first);
    {
        AppStrings second;
        InstanceLocator::RegisterInstance<IAppStrings>(second);
        EXPECT_EQ(&*AppStrings::Instance(), &second);
    }
    // The first object is still alive here, but registering the second replaced it, and the end of
    // the second does not bring it back.
    EXPECT_THROW(AppStrings::Instance()->GetString("key"), base::NullReferenceException);
    EXPECT_THAT(Problems(), ElementsAre("No instance registered for type IAppStrings"));
}

using PrefabLoaderTest = test::StartUpTest;

TEST_F(PrefabLoaderTest, InstantiatesUnlessTheTemplateOrTheParentIsMissing) {
    StartUp();
    Resources::RegisterPrefab("Prefabs/Lamp", [](GameObject&) {});
    PrefabLoader& loader = *PrefabLoader::Instance();
    GameObject& parent = GameObject::Create("Parent");
    GameObject& doomed = GameObject::Create("Doomed");
    // Passed where no object can be delivered, so a call to it fails the test.
    const auto never = [](GameObject&) { ADD_FAILURE(); };

    EXPECT_EQ(loader.InstantiateSynchronous("Prefabs/Lamp", &parent)->Parent(), &parent);
    EXPECT_FALSE(loader.InstantiateSynchronous("Prefabs/None", &parent));
    loader.InstantiateAsynchronous("Prefabs/Lamp", &parent);
    loader.InstantiateAsynchronous("Prefabs/None", &parent, never);
    loader.InstantiateAsynchronous("Prefabs/Lamp", &doomed, never);
    // Destroys the parent after the load was asked for but before the frame that would finish it,
    // so the loader has to notice that the parent is gone.
    engine::DestroyImmediate(doomed);
    Step();

    // One child comes from the synchronous call and one from the asynchronous call; neither
    // request for the missing prefab adds any.
    EXPECT_EQ(parent.ChildCount(), 2);
    EXPECT_THAT(Problems(),
                IsSupersetOf({"VESK: Failed to load prefab at path: Prefabs/None",
                              "VESK: Failed asserting that: Resource at path (Prefabs/None) should not be null"}));
}

using SceneLoaderTest = test::StartUpTest;

TEST_F(SceneLoaderTest, LoadsAtOnceOrInALaterFrameAndReportsWhatItCannotLoad) {
    StartUp();
    engine::Scenes::Register("Extra", [](engine::Scene&) {});
    engine::Scenes::Register("Later", [](engine::Scene&) {});
    SceneLoader& loader = *SceneLoader::Instance();
    std::vector<std::pair<std::string, bool>> reported;
    const auto report = [&](const std::string& name, bool success) { reported.emplace_back(name, success); };

    loader.LoadSceneSync("", engine::LoadSceneMode::Additive);
    loader.LoadSceneAsync("", engine::LoadSceneMode::Additive, report);
    loader.LoadSceneAsync("Nowhere", engine::LoadSceneMode::Additive, report);
    loader.LoadSceneSync("Extra", engine::LoadSceneMode::Additive);
    loader.LoadSceneAsync("Later", engine::LoadSceneMode::Additive, report);
    EXPECT_THAT(engine::Scenes::OpenSceneNames(), AllOf(Contains("Extra"), Not(Contains("Later"))));
    // An unknown scene is reported before any frame is stepped, whereas a request without a name
    // is logged but never reaches the callback.
    EXPECT_THAT(reported, ElementsAre(std::pair{"Nowhere", false}));
    Step();
    Step();

    EXPECT_THAT(engine::Scenes::OpenSceneNames(), Contains("Later"));
    EXPECT_THAT(reported, ElementsAre(std::pair{"Nowhere", false}, std::pair{"Later", true}));
    EXPECT_THAT(Problems(), ElementsAre("VESK: Scene name not set", "VESK: Scene name not set",
                                        "VESK: Could not load scene: Nowhere"));
}

struct AppStringsTest : test::AppTest {
    // The texts must be overridden before InitializeAsync, which reads them. The default German
    // text has no "bye", so that key can only come from English.
    void Load(const std::string& english, const std::string& german = "hello: Hallo") {
        Resources::OverrideText("AppStrings/English", english);
        Resources::OverrideText("AppStrings/German", german);
        strings.InitializeAsync().Result();
    }

    AppStrings strings;
};

TEST_F(AppStringsTest, FollowsTheOverrideThenTheDeviceAndFallsBackToEnglish) {
    // Each row gives the device language, the stored override and the expected greeting.
    // Portuguese has no text here and falls back to English. The stored "german" differs in case
    // from "German" and also gives English, not the device's German.
    for (const auto& [device, stored, hello] : {std::tuple{"German", "", "Hallo"},
                                                {"Portuguese", "", "Hello"},
                                                {"English", "German", "Hallo"},
                                                {"German", "german", "Hello"}}) {
        engine::SystemInfo::Modify([language = device](auto& info) { info.systemLanguage = language; });
        engine::Application::Preferences().SetString("UserLocaleOverride", stored);
        Load("hello: Hello\nbye: Bye");

        EXPECT_EQ(strings.GetString("hello"), hello) << device << " " << stored;
        EXPECT_EQ(strings.GetString("bye"), "Bye");
        EXPECT_EQ(strings.GetString("unknown"), "unknown");
    }
}

TEST_F(AppStringsTest, ReadsOnPastAMalformedLineAndARepeatedKeySoNoLaterTextIsLost) {
    // The line without a colon is skipped, the second "a" does not replace the first, and the last
    // line is split at its first colon only, so "time" keeps "12:30" with the surrounding blanks
    // and carriage return trimmed.
    Load("a: first\r\n\nno colon\na: second\n  time : 12:30 \r\n");
    EXPECT_EQ(strings.GetString("a"), "first");
    EXPECT_EQ(strings.GetString("time"), "12:30");
}

TEST_F(AppStringsTest, ResolvesEscapesAndLeavesAValueWithABadOneUnchanged) {
    // The rows cover simple, four-digit, hex, octal, control and surrogate-pair escapes; \101 is
    // octal for 65, an A, and \cJ is a line feed. In the last three rows one bad escape leaves the
    // whole value as written, so even the good \n before \q stays unresolved.
    for (const auto& [written, shown] : {std::pair{R"(a\nb\t\\\.)", "a\nb\t\\."},
                                         {R"(\u00e9\x41\101\cJ Ж)", "éAA\n Ж"},
                                         {R"(\ud83d\ude00)", "😀"},
                                         {R"(\n\q)", R"(\n\q)"},
                                         {R"(\u12)", R"(\u12)"},
                                         {R"(end\)", R"(end\)"}}) {
        Load(std::string("key: ") + written);
        EXPECT_EQ(strings.GetString("key"), shown);
    }
}

TEST_F(AppStringsTest, FillsPlaceholdersAndUnescapesOnceMore) {
    Load("one: {0} coins\ntwo: {1} coins");
    EXPECT_EQ(strings.Format("one", 5), "5 coins");
    // The argument holds a backslash and an n, not a line feed. Escapes are resolved after the
    // placeholder is filled, so it comes out as a line break.
    EXPECT_EQ(strings.Format("one", "a\\n"), "a\n coins");
    EXPECT_EQ(strings.Format("one"), "{0} coins");
    // One argument fills index 0 only, so {1} is out of range: the failure is logged and the text
    // comes back unfilled. Calling without arguments, as above, logs nothing.
    EXPECT_EQ(strings.Format("two", 5), "{1} coins");
    EXPECT_THAT(Problems(),
                ElementsAre(StartsWith("Exception while formatting app-string | key=two | value={1} coins | "
                                       "num params=1 | exception=")));
}

using UserWalletTest = test::StartUpTest;

TEST_F(UserWalletTest, KeepsBalancesWithinTheirCurrencysLimits) {
    StartUp();
    // Gems stop at 100, coins stop at 0, and favours may go negative. The last two rows pass the
    // ends of int: INT_MAX - 1 plus 5 must stay at INT_MAX and not wrap round.
    for (const auto& [currency, before, added, after] : {std::tuple{kGems, 0, 150, 100},
                                                         {kCoins, 3, -5, 0},
                                                         {kFavours, 3, -5, -2},
                                                         {kCoins, INT_MAX - 1, 5, INT_MAX},
                                                         {kFavours, INT_MIN + 1, -5, INT_MIN}}) {
        Wallet().SetCurrencyBalance(currency, before);
        Wallet().AddCurrency(currency, added);
        EXPECT_EQ(Wallet().GetCurrencyBalance(currency), after);
    }
    // With the balance already at INT_MIN, spending succeeds and the balance stays where it is.
    EXPECT_TRUE(Wallet().TrySpendCurrency(kFavours, 5));
    EXPECT_EQ(Wallet().GetCurrencyBalance(kFavours), INT_MIN);
}

TEST_F(UserWalletTest, ReportsEverySetAndNoRefusal) {
    StartUp();
    std::vector<std::array<int, 3>> changes;
    const auto listening = Wallet().OnCurrencyBalanceChanged.Subscribe([&](int id, int before, int after) {
        changes.push_back({id, before, after});
    });

    EXPECT_FALSE(Wallet().TrySpendCurrency(kCoins, 8));
    EXPECT_TRUE(Wallet().TrySpendCurrency(kCoins, 7));
    // The balance is already 0 after spending 7 of 7, so this set changes nothing and must still
    // raise the event, with 0 before and after.
    Wallet().SetCurrencyBalance(kCoins, 0);
    EXPECT_THROW(Wallet().AddCurrency(99, 1), base::Exception);

    // Reading an unknown currency gives 0, although adding to it throws.
    EXPECT_EQ(Wallet().GetCurrencyBalance(99), 0);
    EXPECT_THAT(changes, ElementsAre(ElementsAre(kCoins, 7, 0), ElementsAre(kCoins, 0, 0)));
}

}  // namespace
