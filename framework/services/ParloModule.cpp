/*
 * Runs the start-up of the service kit and, if the settings ask for it, of the social SDK. The
 * step takes the app's identity from AppConfig, picks the attribution record that it names, and
 * hands both to the bridge on its own game object. A session handler then writes the player's id
 * into shared state, from which Qid() reads.
 */
#include "framework/services/ParloModule.h"

#include <mutex>

#include "framework/logging/DebugLog.h"
#include "framework/services/AppConfig.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/providers/social/SocialSdk.h"

namespace VeskEngineCore {
namespace {

using providers::SocialSdk;

void HandleSocialSdkInitComplete() {
    // Completion alone does not mean success, so the state is asked for before the app is
    // activated.
    if (!SocialSdk::Shared().IsInitialized()) {
        DebugLog::LogError("Failed to initialize the social SDK");
        return;
    }
    SocialSdk::Shared().ActivateApp();
    DebugLog::LogInfo("Initialized the social SDK");
}

void StartSocialSdk() {
    SocialSdk::Shared().Init(HandleSocialSdkInitComplete, [](bool isGameShown) {
        DebugLog::LogInfo(isGameShown ? "The social SDK shows the game" : "The social SDK hides the game");
    });
    DebugLog::LogInfo("Started the social SDK with the app id " + SocialSdk::Shared().AppId());
}

}  // namespace

struct ParloModule::SharedQid {
    std::mutex mutex;
    std::string text;
};

ParloModule::ParloModule(Settings settings) : _settings(std::move(settings)), _qid(std::make_shared<SharedQid>()) {
    _qid->text = _settings.qid;
}

base::Task<> ParloModule::InitializeAsync() {
    if (!Bridge() && _settings.addBridge) _settings.addBridge(GetGameObject());

    // Dereferencing throws when AppConfig has not registered, so its step must run before this
    // one.
    const AppConfig& config = *AppConfig::Instance();
    const auto* adjustConfig = _settings.adjustConfigDataContainer->Model().GetConfigDataForId(config.AdjustConfigId());
    Assertions::VerifyNotNull(adjustConfig, "AdjustConfigData " + config.AdjustConfigId());

    // Looked up again, because addBridge may have attached one just now.
    if (IParloBridge* bridge = Bridge()) {
        // Before the login starts: it may end at once.
        Keep(bridge->SessionAcquired().Subscribe([shared = _qid](const auto&, const std::string& qid, const auto&) {
            const std::lock_guard lock(shared->mutex);
            shared->text = qid;
        }));
        bridge->Initialize(config.AppId(), config.AppVersion(), *adjustConfig);
    }
    if (_settings.initializeSocialSdk) StartSocialSdk();

    // Comes last, so a step that throws above leaves no service registered.
    Register();
    return base::CompletedTask();
}

std::string ParloModule::Qid() const {
    // The copy is made under the lock, as a session may replace the text meanwhile.
    const std::lock_guard lock(_qid->mutex);
    return _qid->text;
}

IParloBridge* ParloModule::Bridge() const {
    return GetGameObject().GetComponent<IParloBridge>();
}

}  // namespace VeskEngineCore
