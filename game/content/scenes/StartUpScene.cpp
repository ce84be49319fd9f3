/*
 * Puts together the one object that lives through the whole run, with its services, data and UI,
 * and the Core component that is given them. The order matters: the UI comes first, because the
 * loading indicator and the failure message need its canvas; then the parts are filled in two
 * steps, the second in AddData; Core comes last, when they are complete. Loaders and modules share
 * the same data containers, so that the modules read what the loaders fill.
 */
#include "framework/diagnostics/PerformanceMonitor.h"
#include "framework/startup/Core.h"
#include "framework/ui/dialogs/UIRoot.h"
#include "framework/utils/GameObjectExtensions.h"
#include "game/content/Game.h"
#include "game/content/scenes/Scenes.h"
#include "game/content/ui/ScreenTemplates.h"
#include "game/data/AppDataModels.h"
#include "game/data/UserDataModels.h"
#include "game/scene/Feedback.h"
#include "game/screens/ScreenSounds.h"
#include "game/shell/AppInit.h"
#include "game/shell/ParloManager.h"

namespace Brindlewick {

using namespace engine;
using namespace VeskEngineCore;

namespace {

std::vector<AudioController::PreloadedAudioClipData> LoadEffects() {
    using namespace GameScene::Sounds;
    std::vector<std::string> names = {kStart, kGrab, kFail, kLootAnticipate, kLootOpen, kNewHighScore, kClick};
    // Includes kHighestStreak itself, so a higher limit needs a clip for each new streak.
    for (int streak = 1; streak <= kHighestStreak; ++streak) names.push_back(ForStreak(streak));

    std::vector<AudioController::PreloadedAudioClipData> effects;
    // The clip is stored under the bare name, without the folder.
    for (const auto& name : names) effects.push_back({name, AudioClip::Load("Audio/" + name)});
    return effects;
}

AudioController& AddAudio(GameObject& object) {
    // Makes a new source at each call, so the two music parts don't share one.
    const auto addMusicSource = [&object]() -> AudioSource& {
        auto& source = object.AddComponent<AudioSource>();
        source.loop = true;
        return source;
    };
    return object.AddComponent<AudioController>(
        AudioController::Settings{.audioSourceSoft = object.AddComponent<AudioSource>(0.5f),
                                  .audioSourceMedium = object.AddComponent<AudioSource>(0.8f),
                                  .audioSourceLoud = object.AddComponent<AudioSource>(1.0f),
                                  .audioSourcePrimaryBGMusic = addMusicSource(),
                                  .audioSourceSecondaryBGMusic = addMusicSource(),
                                  .preloadedAudioClips = LoadEffects()});
}

SharedInit& AddSharedServices(GameObject& object) {
    object.AddComponent<PerformanceMonitor>(PerformanceMonitor::AddParts(object));
    return object.AddComponent<SharedInit>(
        SharedInit::Parts{.prefabLoader = object.AddComponent<PrefabLoader>(),
                          .sceneLoader = object.AddComponent<SceneLoader>(),
                          .audioController = AddAudio(object.AddChild("Audio")),
                          .coroutineHelper = object.AddComponent<CoroutineHelper>()});
}

BootstrapUserDataCopier& AddSeeds(GameObject& object) {
    std::vector<BootstrapUserDataCopier::TextAssetInfo> seeds;
    // A model's name is also that of its seed: "UserWalletDataModel" comes from
    // "UserDataSeeds/UserWalletDataModel".
    for (const std::string model :
         {"UserDataModel", "UserSkinsDataModel", "UserFakeLeaderBoardScoresDataModel", "UserWalletDataModel"})
        seeds.push_back({model, "UserDataSeeds/" + model});
    return object.AddComponent<BootstrapUserDataCopier>(std::move(seeds));
}

std::function<void(GameObject&)> AddKitBridge(const std::optional<std::string>& serviceUrl) {
    // An empty function stands for no kit. Calling one throws, so it has to be tested before use.
    if (!serviceUrl) return {};
    // Holds a copy of the URL, as the caller's may be gone when the bridge is added.
    return [url = *serviceUrl](GameObject& object) { object.AddComponent<ParloManager>(url); };
}

/// The tuning data, the player's files, and the modules that stand on them.
void AddData(GameObject& object, Core::Parts& parts, const std::optional<std::string>& serviceUrl) {
    // These three have names because a loader and a module both take them, as does the wallet
    // below. Models that just a loader needs are made inside its list.
    auto& appConfigs = object.AddComponent<AppConfigDataContainer>();
    auto& attributionConfigs = object.AddComponent<AdjustConfigDataContainer>();
    auto& currencies = object.AddComponent<CurrencyDataListContainer>();
    parts.dataModelsLoader = object.AddComponent<DataModelsLoader>(std::vector<Handle<DataModelsContainer>>{
        appConfigs, attributionConfigs, currencies, object.AddComponent<Data::AppDataModels>()});

    auto& wallet = object.AddComponent<UserWalletDataModelContainer>();
    // Must be set before the next statement, which passes it on to the loader.
    parts.bootstrapUserDataCopier = AddSeeds(object);
    parts.userDataModelsLoader = object.AddComponent<UserDataModelsLoader>(
        std::vector<Handle<UserDataModelsContainer>>{object.AddComponent<Data::UserDataModels>(), wallet},
        parts.bootstrapUserDataCopier);

    parts.appConfig = object.AddComponent<AppConfig>(appConfigs);
    parts.currencyWalletModule = object.AddComponent<CurrencyWalletModule>(currencies, wallet);
    parts.parloModule = object.AddChild("Parlo").AddComponent<ParloModule>(
        ParloModule::Settings{.adjustConfigDataContainer = attributionConfigs, .addBridge = AddKitBridge(serviceUrl)});
    parts.appTrackingTransparencyModule = object.AddComponent<AppTrackingTransparency>();
}

}  // namespace

void BuildStartUpScene(Scene& scene, const std::optional<std::string>& serviceUrl) {
    GameObject& core = scene.AddObject("Core");
    // Covers all that is added below, since children stay with their parent when the game scene
    // opens.
    core.AddComponent<DontDestroyOnLoad>();
    GameObject& ui = core.AddChild("UI");
    Canvas& canvas = ui.AddComponent<UIRoot>(UIRoot::AddParts(ui)).MainCanvas();

    // Names some of the parts; the rest stay empty until AddData sets them.
    Core::Parts parts{.sharedInit = AddSharedServices(core.AddChild("Services")),
                      .appInit = core.AddComponent<AppInit>(),
                      .appLoader = core.AddComponent<AppLoader>(kGameScene),
                      .appLoadingIndicator = AddLoadingIndicator(canvas),
                      .failureMessage = AddStartupFailureMessage(canvas)};
    AddData(core.AddChild("Data"), parts, serviceUrl);
    // Moves the parts away, so they must all be set by now.
    core.AddComponent<Core>(std::move(parts));
}

}  // namespace Brindlewick
