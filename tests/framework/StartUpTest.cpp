/*
 * Builds a small app out of the framework's real start-up steps and runs it inside a test. StartUp
 * puts texts in place of resources, registers two scenes, loads the one that assembles the app,
 * and steps until the loading indicator is gone. That scene's builder adds the data containers
 * first, then the steps that refer to them, and the Core last, with all of its parts. Tests steer
 * a start through the fixture's members or a callback, both of which must be set before the scene
 * loads.
 */
#include "tests/framework/StartUpTest.h"

#include "framework/diagnostics/PerformanceMonitor.h"
#include "framework/ui/dialogs/UIRoot.h"
#include "framework/utils/GameObjectExtensions.h"
#include "platform/engine/scene/Resources.h"

namespace test {
namespace {

using namespace VeskEngineCore;
using namespace engine;

// The paths and ids tie in with the code below: "Seeds/Wallet" is the seed that AddSteps names,
// and ids 1 to 4 are the fixture's kCoins to kMills, listed out of order. For a lookup of
// "Production", ignoring case would give the app id "lower" and taking the last match "second",
// where the first exact match gives "42".
const std::pair<const char*, const char*> kResources[] = {
    {"DataModels/AppConfigDataModel",
     R"({"_configs": [{"_env": "Dev", "_appId": "dev"}, {"_env": "production", "_appId": "lower"},
         {"_env": "Production", "_appId": "42", "_appVersion": "1.5", "_adjustConfigId": "live"},
         {"_env": "Production", "_appId": "second"}]})"},
    {"DataModels/AdjustConfigDataModel",
     R"({"configs": [{"configId": "test"}, {"configId": "live", "adjustAppToken": "token"}]})"},
    {"DataModels/CurrencyDataListModel",
     R"({"Items": [{"Id": 3, "_canBeNegative": true},
         {"Id": 1, "_displayNameKey": "coins", "_iconSpritePath": "Art/Icons/Coin"},
         {"Id": 2, "_hasMaxCap": true, "_maxCap": 100, "_displayDivideBy": 100, "_iconSpritePath": "Art/Icons/Star"},
         {"Id": 4, "_displayDivideBy": 1000}]})"},
    {"AppStrings/English", "coins: Coins"},
    {"Seeds/Wallet", R"({"Items":[{"Id":1,"_count":7}]})"}};

struct Init final : AppInitBase {
    std::string GetName() const override { return "Init"; }
    base::Task<> Initialize() override { return base::CompletedTask(); }
};

struct Loader final : AppLoaderBase {
    using AppLoaderBase::AppLoaderBase;
    std::string GetName() const override { return "Loader"; }
    base::Task<> OnAppScenesLoaded() override { return base::CompletedTask(); }
};

SharedInit& AddSharedInit(GameObject& app) {
    AudioController::Settings audio{
        .audioSourceSoft = app.AddComponent<AudioSource>(),
        .audioSourceMedium = app.AddComponent<AudioSource>(),
        .audioSourceLoud = app.AddComponent<AudioSource>(),
        .audioSourcePrimaryBGMusic = app.AddChild("Primary").AddComponent<AudioSource>(),
        .audioSourceSecondaryBGMusic = app.AddChild("Secondary").AddComponent<AudioSource>(),
        .preloadedAudioClips = {{"", {}}, {"click", {"Click", 0.1f}}, {"lost", {}}}};
    return app.AddComponent<SharedInit>(
        SharedInit::Parts{app.AddComponent<PrefabLoader>(), app.AddComponent<SceneLoader>(),
                          app.AddComponent<AudioController>(audio), app.AddComponent<CoroutineHelper>()});
}

// The containers are made before the steps because the steps take them by reference. Loader and
// wallet module must get the same wallet container, and the seed copier given to the user data
// loader is also the one in the parts.
Core::Parts AddSteps(GameObject& app) {
    auto& config = app.AddComponent<AppConfigDataContainer>();
    auto& adjust = app.AddComponent<AdjustConfigDataContainer>();
    auto& currencies = app.AddComponent<CurrencyDataListContainer>();
    auto& wallet = app.AddComponent<UserWalletDataModelContainer>();
    auto& seeds = app.AddComponent<BootstrapUserDataCopier>(
        std::vector<BootstrapUserDataCopier::TextAssetInfo>{{"UserWalletDataModel", "Seeds/Wallet"}});
    return {.sharedInit = AddSharedInit(app),
            .dataModelsLoader = app.AddComponent<DataModelsLoader>(
                std::vector<Handle<DataModelsContainer>>{config, adjust, currencies}),
            .bootstrapUserDataCopier = seeds,
            .userDataModelsLoader =
                app.AddComponent<UserDataModelsLoader>(std::vector<Handle<UserDataModelsContainer>>{wallet}, seeds),
            .appConfig = app.AddComponent<AppConfig>(config),
            .currencyWalletModule = app.AddComponent<CurrencyWalletModule>(currencies, wallet),
            .parloModule = app.AddComponent<ParloModule>(
                ParloModule::Settings{.adjustConfigDataContainer = adjust,
                                      .addBridge = [](GameObject& object) { object.AddComponent<FakeBridge>(); },
                                      .initializeSocialSdk = true}),
            .appTrackingTransparencyModule = app.AddComponent<AppTrackingTransparency>(),
            .appInit = app.AddComponent<Init>()};
}

}  // namespace

void FakeBridge::Initialize(const std::string& appId, const std::string& appVersion,
                            const AdjustConfigData& adjustConfigData) {
    // Recorded before the event is raised, so a listener called by Raise already finds the values
    // here. A second call replaces them.
    initializedWith = {appId, appVersion, adjustConfigData.adjustAppToken, adjustConfigData.appOpenToken};
    _sessionAcquired.Raise("Anonymous", "9000012345", "77");
}

void StartUpTest::StartUp(const std::function<void(Core::Parts&)>& adjust) {
    for (const auto& [path, text] : kResources) Resources::OverrideText(path, text);
    // After the fixture's own texts, so that a test's entry for the same path wins.
    for (const auto& [path, text] : resources) Resources::OverrideText(path, text);

    Scenes::Register("Game", [](Scene&) {});
    Scenes::Register("StartUp", [this, adjust](Scene& scene) {
        GameObject& app = scene.AddObject("App");
        app.AddComponent<DontDestroyOnLoad>();
        app.AddComponent<PerformanceMonitor>(PerformanceMonitor::AddParts(app));
        app.AddComponent<UIRoot>(UIRoot::AddParts(app));

        Core::Parts parts = AddSteps(app);
        parts.appLoader = app.AddComponent<Loader>(gameScene, additionalScenes);
        parts.appLoadingIndicator = app.AddChild("Indicator");
        parts.failureMessage = app.AddChild("Failure");
        parts.failureMessage->SetActive(false);
        // Runs when the defaults are filled in and before Core receives them, so a test can
        // replace any part.
        if (adjust) adjust(parts);
        app.AddComponent<Core>(parts);
    });
    Scenes::Load("StartUp");
    // Waits only for the indicator, for at most a second; whether the game opened or a failure
    // shows is for the test to ask. A failed assertion leaves this function, not the calling test.
    ASSERT_TRUE(StepUntil([] { return !Scenes::FindObject("Indicator"); }, std::chrono::seconds(1)));
}

// Passes no callback, so parts adjusted in an earlier StartUp are back to their defaults, while
// resources, gameScene and additionalScenes still apply.
void StartUpTest::RestartApp() {
    Restart();
    StartUp();
}

GameObject& StartUpTest::Canvas() {
    return UIRoot::Instance()->MainCanvas().GetGameObject();
}

bool StartUpTest::IsGameSceneOpen() {
    // Looks for the literal name, so it does not follow a changed gameScene.
    return std::ranges::count(Scenes::OpenSceneNames(), "Game") > 0;
}

}  // namespace test
