#include "kit/metrics/events/QTrackPackage.h"

#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/foundation/lifecycle/ApplicationLifecycle.h"
#include "kit/metrics/events/OnFirstReady.h"
#include "kit/services/common/client/ServiceClientBase.h"

namespace Qorva::QTrack {

using CoreLog = Log<QTrackCore>;

QTrackCore::QTrackCore(std::shared_ptr<QTrackSharedState> sharedState) {
    if (!Preconditions::NotNull(sharedState, "sharedState")) return;
    CoreLog::Trace("QTrackCore constructed.");
    _sharedState = std::move(sharedState);
}

bool QTrackCore::AppLoadId(AppLoadStep step, std::string_view action) {
    const bool initialize = step == AppLoadStep::Initialize;
    MultiPreconditions checks;
    checks.False(IsDisposed(), initialize ? "QTrackCore was already disposed when calling InitializeAppLoadId()"
                                          : "QTrackCore was already disposed when calling RefreshAppLoadId()");
    checks.True(_sharedState && _sharedState->HasStarted, "mSharedState.HasStarted");
    checks.True(_sharedState && _sharedState->TrackService, "mSharedState.TrackService");
    if (!checks.IsSuccessful()) return false;
    CoreLog::Trace(initialize ? "QTrackCore: InitializeAppLoadId() called." : "QTrackCore: RefreshAppLoadId() called.");
    auto& track = *_sharedState->TrackService;
    const auto id = initialize ? track.InitializeAppLoadId(action, true) : track.RefreshAppLoadId(action, true);
    return id != 0;
}

bool QTrackCore::IsWired() const {
    return static_cast<bool>(Preconditions::True(_sharedState && _sharedState->ServicesCommon,
                                                 "QTrackCore was constructed without its shared state"));
}

ServiceSessionPtr QTrackCore::Session() const {
    // A common package made without a container gives no client once it is disposed.
    const auto client = _sharedState->ServicesCommon->Client();
    return client ? client->Session() : nullptr;
}

bool QTrackCore::Visit() {
    const auto session = Session();
    if (!session || !_sharedState->Visit) return false;
    QTrackPlayerActiveEvent visit;
    visit.Active = _isGameActive;
    visit.SNUId = base::NameOf(session->Snid());
    _sharedState->Visit->LogEvent(visit);
    return true;
}

bool QTrackCore::OnAppStarted() {
    if (!IsWired()) return false;
    _sharedState->HasStarted = true;
    AppLoadId(AppLoadStep::Initialize, "QTrackCore.OnAppStarted");
    Visit();
    return true;
}

bool QTrackCore::OnAppShutdown() {
    AppLoadId(AppLoadStep::Refresh, "QTrackCore.OnAppShutdown");
    if (_sharedState) _sharedState->HasStarted = false;
    return true;
}

bool QTrackCore::OnAppPaused() {
    AppLoadId(AppLoadStep::Refresh, "QTrackCore.OnAppPaused");
    return true;
}

bool QTrackCore::OnAppResumed() {
    AppLoadId(AppLoadStep::Refresh, "QTrackCore.OnAppResumed");
    if (IsWired()) Visit();
    return true;
}

bool QTrackCore::OnCrash(const std::string&) {
    AppLoadId(AppLoadStep::Refresh, "QTrackCore.OnCrash");
    return true;
}

bool QTrackCore::OnStartInteractive(const std::string&) {
    _isGameActive = true;
    AppLoadId(AppLoadStep::Refresh, "QTrackCore.OnStartInteractive");
    return true;
}

bool QTrackCore::OnStopInteractive() {
    _isGameActive = false;
    AppLoadId(AppLoadStep::Refresh, "QTrackCore.OnStopInteractive");
    return true;
}

bool QTrackCore::OnAppLocaleUpdate(const Text& localeType, const Text& localeValue) {
    QTrackGameLocaleEvent locale;
    locale.LocaleType = localeType;
    locale.Locale = localeValue;
    return QTrackLocale(_sharedState).LogEvent(locale);
}

bool QTrackCore::OnUserAuthenticated() {
    if (!IsWired()) return false;
    const auto session = Session();
    // The Ready event comes with a session; without one there is no network to name.
    if (!session) return false;
    const auto clientId = static_cast<std::int64_t>(DeviceInformation::Get()->GetClientId());
    const std::string network = base::NameOf(session->Snid());
    const std::string key = std::string(PREFS_INSTALL_KEY) + "_" + network + "_" + std::to_string(clientId);
    if (!_sharedState->Preferences->GetString(key).empty()) return true;
    QTrackPlayerAuthEvent install;
    install.ClientId = clientId;
    install.Channel = network;
    // The key is written only once the install logger accepted the event, not whatever it answered: it refuses the
    // event before the app has started, and a key written then would keep that install from ever being sent. A
    // refused install is tried again at the next authentication.
    if (_sharedState->Install && _sharedState->Install->LogEvent(install))
        _sharedState->Preferences->SetString(key, "1");
    return true;
}

QTrackPackage::QTrackPackage(std::shared_ptr<const QTrackSettings> settings,
                             const std::shared_ptr<Track::TrackPackageBase>& track,
                             std::shared_ptr<PreferencesBase> preferences,
                             std::shared_ptr<ServicesCommonPackageBase> servicesCommon) {
    MultiPreconditions checks;
    checks.NotNull(settings, "settings");
    checks.NotNull(track, "track");
    checks.NotNull(preferences, "preferences");
    checks.NotNull(servicesCommon, "servicesCommon");
    if (!checks.IsSuccessful()) return;
    auto sharedState = std::make_shared<QTrackSharedState>(std::move(settings), track->Service(),
                                                           std::move(preferences), std::move(servicesCommon));
    // A disposed track package gives no service: the shared state then keeps nothing, and nor does the package.
    if (!sharedState->TrackService) return;
    _sharedState = std::move(sharedState);
    _core = std::make_shared<QTrackCore>(_sharedState);
    _adjust = std::make_shared<QTrackAdjust>(_sharedState);
    _termsOfService = std::make_shared<QTrackTermsOfService>(_sharedState);
    _economy = std::make_shared<QTrackEconomy>(_sharedState);
    _graph = std::make_shared<QTrackGraph>(_sharedState);
    _inAppPurchase = std::make_shared<QTrackInAppPurchase>(_sharedState);
    _messaging = std::make_shared<QTrackMessaging>(_sharedState);
    _guilds = std::make_shared<QTrackGuilds>(_sharedState);
    _demographics = std::make_shared<QTrackDemographics>(_sharedState);
    _locale = std::make_shared<QTrackLocale>(_sharedState);
    _visit = std::make_shared<QTrackVisit>(_sharedState);
    _install = std::make_shared<QTrackInstall>(_sharedState);
    _social = std::make_shared<QTrackSocial>(_sharedState);
}

void QTrackPackage::OnDispose() {
    const std::shared_ptr<QTrackBase> parts[] = {_messaging, _inAppPurchase, _graph,        _economy, _termsOfService,
                                                 _adjust,    _guilds,        _demographics, _locale,  _visit,
                                                 _install,   _social,        _core};
    for (const auto& part : parts)
        if (part) part->Dispose();
    if (_sharedState) _sharedState->Dispose();
}

void QdkDependencyMetricsQTrack::Init(Qdk::Builder& builder) {
    builder.SetFactory<QTrackSettings>([](const Qdk::Initializer& qdk) {
        const auto settings = qdk.Get<QdkSettings>();
        return std::make_shared<QTrackSettings>(QTrackSettings::Builder(settings->appId, settings->appVersion).Build());
    });
    builder.SetFactory<QTrackPackageBase>([](const Qdk::Initializer& qdk) {
        return std::make_shared<QTrackPackage>(qdk.Get<QTrackSettings>(), qdk.Get<Track::TrackPackageBase>(),
                                               qdk.Get<PreferencesBase>(), qdk.Get<ServicesCommonPackageBase>());
    });
    builder.SetFactory<QTrackAdjustBase>(
        [](const Qdk::Initializer& qdk) { return qdk.Get<QTrackPackageBase>()->Adjust(); });
    builder.SetFactory<QTrackCoreBase>(
        [](const Qdk::Initializer& qdk) { return qdk.Get<QTrackPackageBase>()->Core(); });
    // The first Ready authenticates the player, once per container.
    builder.AddDecorator<QTrackPackageBase>(
        [](const Qdk::Initializer& qdk, std::shared_ptr<QTrackPackageBase> package) {
            OnFirstReady<QTrackPackageBase>(qdk, [qdk](ServiceClientBase&) {
                if (const auto core = qdk.Get<QTrackPackageBase>()->Core()) core->OnUserAuthenticated();
            });
            return package;
        });
    builder.AddDecorator<QTrackPackageBase>(
        [](const Qdk::Initializer& qdk, std::shared_ptr<QTrackPackageBase> package) {
            const auto lifecycle = qdk.Get<IApplicationLifecycleConsumer>();
            const auto core = [qdk] { return qdk.Get<QTrackPackageBase>()->Core(); };
            qdk.Keep<QTrackPackageBase>(lifecycle->Started().Subscribe([core] {
                if (const auto c = core()) c->OnAppStarted();
            }));
            qdk.Keep<QTrackPackageBase>(lifecycle->Paused().Subscribe([core](bool paused) {
                if (const auto c = core()) paused ? c->OnAppPaused() : c->OnAppResumed();
            }));
            qdk.Keep<QTrackPackageBase>(lifecycle->Stopped().Subscribe([core] {
                if (const auto c = core()) c->OnAppShutdown();
            }));
            return package;
        });
}

std::vector<Qdk::DependencyUnion> QdkDependencyMetricsQTrack::DependencyUnions() const {
    return {
        {"Qorva.Sarvel.Metrics.UserAcquisition.Engine.Source.QdkDependencyMetricsUserAcquisitionEngine",
         "Qorva.Sarvel.Metrics.UserAcquisition.QTrack.Engine.Source.QdkDependencyMetricsUserAcquisitionQTrackEngine"}};
}

}  // namespace Qorva::QTrack
