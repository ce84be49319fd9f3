#include "game/shell/ParloManager.h"

#include "base/text/Format.h"
#include "framework/services/AdjustConfigData.h"
#include "kit/authentication/AuthenticationPackage.h"
#include "kit/logger/Log.h"
#include "kit/platform/DeviceInfo.h"
#include "kit/tasks/QTaskExtensions.h"
#include "platform/engine/Console.h"

namespace Brindlewick {
namespace {

using namespace Qorva;
using namespace Qorva::Authentication;
using ManagerLog = Log<LogName<"Brindlewick.ParloManager">>;

class AuthCallbacks final : public AuthenticationFlowCallbacksBase {
public:
    void OnPromptUserAccountLogin(std::shared_ptr<QorvaAccountLoginFlowBase>) override {}
    base::Task<SecurityMethodChoice> OnHandleSecurityChallenge(std::optional<std::string>,
                                                               Identity::SecurityChallengeInfo) override {
        return base::CompletedTask(SecurityMethodChoice::EmailAuth);
    }
    void OnPromptAuthCode(std::shared_ptr<QorvaAccountAuthCodeFlowBase>) override {}
    void OnPromptEmailChange(std::shared_ptr<QorvaAccountLoginFlowBase>) override {}
    void OnPromptCaptcha(std::shared_ptr<CaptchaChallengeFlowBase>) override {}
};

}  // namespace

struct ParloManager::Session {
    /// Any thread.
    void Announce() const {
        const auto serviceClient = client.lock();
        const auto session = serviceClient ? serviceClient->Session() : nullptr;
        if (!session) return;
        engine::Console::Log(base::Format("Auth Success! Session Details: snid={0}, qid={1}, playerId={2}",
                                          base::NameOf(session->Snid()), session->Qid().ToString(),
                                          session->PlayerId().ToString()));
        if (const auto package = track.lock())
            if (const auto service = package->BatchedService()) service->LogIosAppTrackingTransparencyConsent("in_app");
        acquired.Raise(base::NameOf(session->Snid()), session->Qid().ToString(), session->PlayerId().ToString());
    }

    std::weak_ptr<ServiceClientBase> client;
    std::weak_ptr<Track::TrackPackageBase> track;
    SessionEvent acquired;
};

ParloManager::ParloManager(std::string serviceUrl)
    : _serviceUrl(std::move(serviceUrl)), _session(std::make_shared<Session>()) {}

ParloManager::~ParloManager() = default;

const ParloManager::SessionEvent& ParloManager::SessionAcquired() const {
    return _session->acquired;
}

void ParloManager::Initialize(const std::string& appId, const std::string&,
                              const VeskEngineCore::AdjustConfigData& adjustConfigData) {
    _qdk = std::make_unique<Parlo>(CreateSettings(appId, kAppVersion, adjustConfigData, _serviceUrl));
    _qdk->OnAppStarted();

    const auto common = _qdk->ServicesCommon();
    const auto client = common ? common->Client() : nullptr;
    // A facade whose container could not be built has no client, and has logged why. Waiting on a missing client and
    // logging in through it would fail on a null service; without a client there is no session to sign in with, so
    // the login is left out and the game goes on offline.
    if (!client) return;
    _session->client = client;
    _session->track = _qdk->Track();
    if (const auto ready = client->WaitForReady())
        QTaskExtensions::CallbackOrLogErrors(*ready, ManagerLog::Instance(),
                                             "Parlo faulted while waiting for services available.",
                                             [session = _session](const base::Task<>&) { session->Announce(); });

    _qdk->Authentication()->Flow()->Login(true);
}

void ParloManager::LogCount(const VeskEngineCore::TrackedCount& count) {
    const auto track = _qdk ? _qdk->Track() : nullptr;
    const auto service = track ? track->Service() : nullptr;
    if (!service) return;
    service->LogCount(
        {.counter = count.counter,
         .value = count.value,
         .taxonomy = Track::Taxonomy{count.kingdom, count.phylum, count.className, count.family, count.genus}});
}

std::string ParloManager::OperatingSystem() const {
    return DeviceInfo::OperatingSystem();
}

std::string ParloManager::DeviceModel() const {
    return DeviceInfo::DeviceModel();
}

std::shared_ptr<const ParloSettings> ParloManager::CreateSettings(
    const std::string& appId, const std::string& appVersion, const VeskEngineCore::AdjustConfigData& adjustConfigData,
    const std::string& serviceUrl) {
    auto& switches = FeaturesEnabledSwitch::Current();
    for (bool FeaturesEnabledSwitch::*flag :
         {&FeaturesEnabledSwitch::IdentityEnabled, &FeaturesEnabledSwitch::MessagingEnabled,
          &FeaturesEnabledSwitch::AuthenticationEnabled, &FeaturesEnabledSwitch::TrackEnabled,
          &FeaturesEnabledSwitch::AnalyticsEnabled, &FeaturesEnabledSwitch::NuvEnabled,
          &FeaturesEnabledSwitch::LogEnabled, &FeaturesEnabledSwitch::UserAcquisitionEnabled})
        switches.*flag = true;

    ParloSettings::Builder settings(appId, appVersion);
    CommonSettings::Builder common;
    common.ConsoleLoggingMatchPattern = std::nullopt;
    common.ForwardEngineLogs = false;
    common.QorvaServiceUrl = serviceUrl;
    settings.CommonSettings = common.Build();
    settings.AuthenticationFlowSettings = GetAuthSettings();

    Analytics::AnalyticsSettings::Builder analytics(appId, appVersion);
    analytics.environment = Analytics::Environment::Production;
    analytics.isOffline = false;
    settings.AnalyticsSettings = analytics.Build();

    // The record's purchase-failed, not-verified and unknown tokens are left out, as is its config id.
    UserAcquisition::AdjustSettings::Builder attribution(adjustConfigData.adjustAppToken, adjustConfigData.secretId,
                                                         adjustConfigData.info1, adjustConfigData.info2,
                                                         adjustConfigData.info3, adjustConfigData.info4);
    attribution.AppOpenToken(adjustConfigData.appOpenToken);
    attribution.FTUECompleteToken(adjustConfigData.ftueCompleteToken);
    attribution.PurchaseToken(adjustConfigData.purchaseToken);
    attribution.GameUpdatedToken(adjustConfigData.gameUpdatedToken);
    attribution.RegistrationToken(adjustConfigData.registrationToken);
    attribution.AdjustDeviceTrackingToken(adjustConfigData.adjustDeviceTrackingToken);
    settings.AdjustSettings = attribution.Build();
    UserAcquisition::Engine::UATrackerSettings::Builder tracker;
    tracker.TrackerEnvironment = UserAcquisition::TrackerEnvironment::Production;
    settings.UATrackerSettings = tracker.Build();

    return settings.Build();
}

std::shared_ptr<AuthenticationFlowSettings> ParloManager::GetAuthSettings() {
    AuthenticationFlowSettings::Builder settings(std::make_shared<AuthCallbacks>());
    settings.HandleFrictionlessRecovery = [](FrictionlessRecovery) {
        return base::CompletedTask(FrictionlessRecoveryChoice::RecoverOrCreateAttached);
    };
    return settings.Build();
}

void ParloManager::OnApplicationPause(bool paused) {
    if (_qdk) _qdk->Pause(paused);
}

void ParloManager::OnDestroy() {
    if (_qdk) _qdk->Dispose();
    _qdk.reset();
}

}  // namespace Brindlewick
