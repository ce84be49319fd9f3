#include "kit/metrics/events/QTrackLoggers.h"

#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/services/common/results/ServiceUtils.h"

namespace Qorva::QTrack {

QTrackSettings::Builder::Builder(const std::optional<std::string>& appId,
                                 const std::optional<std::string>& appVersion) {
    MultiPreconditions checks;
    checks.NotNull(appId, "appId");
    checks.NotNull(appVersion, "appVersion");
    if (!checks.IsSuccessful()) return;
    AppId = appId;
    AppVersion = appVersion;
}

QTrackSettings::Builder::Builder(const std::shared_ptr<const QTrackSettings>& settings) {
    if (!Preconditions::NotNull(settings, "settings")) return;
    AppId = settings->AppId;
    AppVersion = settings->AppVersion;
    DisableDataModelTwoTracking = settings->DisableDataModelTwoTracking;
}

QTrackSharedState::QTrackSharedState(std::shared_ptr<const QTrackSettings> settings,
                                     std::shared_ptr<Track::TrackServiceBase> track,
                                     std::shared_ptr<PreferencesBase> preferences,
                                     std::shared_ptr<ServicesCommonPackageBase> servicesCommon) {
    MultiPreconditions checks;
    checks.NotNull(settings, "settings");
    checks.NotNull(track, "trackService");
    checks.NotNull(preferences, "preferences");
    checks.NotNull(servicesCommon, "servicesCommon");
    if (!checks.IsSuccessful()) return;
    Settings = std::move(settings);
    TrackService = std::move(track);
    Preferences = std::move(preferences);
    ServicesCommon = std::move(servicesCommon);
}

std::string QTrackSharedState::GetPrefsKey(std::string_view subKey) const {
    return "Qorva_Metrics_QTrack_" + std::string(subKey) + "_" + Settings->AppId.value_or("");
}

QTrackFeature::QTrackFeature(std::shared_ptr<QTrackSharedState> sharedState, LogOf log,
                             std::string_view constructedTrace)
    : _log(log) {
    if (!Preconditions::NotNull(sharedState, "sharedState")) return;
    if (!constructedTrace.empty()) _log().Trace(constructedTrace);
    _sharedState = std::move(sharedState);
}

bool QTrackFeature::MaySend(const QTrackLoggerTexts& texts, bool isDisposed) const {
    MultiPreconditions checks;
    checks.False(isDisposed, texts.disposed);
    checks.True(_sharedState && _sharedState->HasStarted, "LogEvent has been called before AppStarted");
    // A shared state made over a disposed track package keeps none of its parts; only a caller marks one started.
    if (_sharedState && _sharedState->HasStarted)
        checks.NotNull(_sharedState->TrackService, "mSharedState.TrackService");
    return checks.IsSuccessful();
}

bool QTrackFeature::Hand(const QTrackEvent& event, const QTrackLoggerTexts& texts) const {
    try {
        _log().Trace(texts.sending);
        ServiceUtils::IgnoreErrors(_sharedState->TrackService->LogEvent(event.ToTrackEvent()));
        return true;
    } catch (...) {
        _log().Error(std::current_exception(), "LogEvent failed");
        return false;
    }
}

QTrackAdjust::QTrackAdjust(std::shared_ptr<QTrackSharedState> sharedState)
    : QTrackLogger(std::move(sharedState), &Log<QTrackAdjust>::Instance,
                   {"QTrackAdjust was already disposed when calling LogEvent",
                    "QTrackAdjust: LogEvent with QTrackAdjustAttributionEvent called"}) {}

QTrackTermsOfService::QTrackTermsOfService(std::shared_ptr<QTrackSharedState> sharedState)
    : QTrackLogger(std::move(sharedState), &Log<QTrackTermsOfService>::Instance,
                   {"QTrackTermsOfService was already disposed when calling LogEvent",
                    "QTrackTermsOfService: LogEvent with QTrackTermsOfServiceAction called"}) {}

QTrackEconomy::QTrackEconomy(std::shared_ptr<QTrackSharedState> sharedState)
    : QTrackLogger(std::move(sharedState), &Log<QTrackEconomy>::Instance,
                   {"QTrackEconomy was already disposed when calling LogEvent",
                    "QTrackEconomy: LogEvent with QTrackGameEconomyAction called"}) {}

QTrackGraph::QTrackGraph(std::shared_ptr<QTrackSharedState> sharedState)
    : QTrackLogger(std::move(sharedState), &Log<QTrackGraph>::Instance,
                   {"QTrackGraph was already disposed when calling LogEvent",
                    "QTrackGraph: LogEvent with QTrackFriendListEvent called"},
                   "QTrackGraph constructed.") {}

QTrackInAppPurchase::QTrackInAppPurchase(std::shared_ptr<QTrackSharedState> sharedState)
    : QTrackLogger(std::move(sharedState), &Log<QTrackInAppPurchase>::Instance,
                   {"InAppPurchase was already disposed when calling LogEvent",
                    "InAppPurchase: LogEvent with QTrackInAppPurchaseEvent called"}) {}

QTrackMessaging::QTrackMessaging(std::shared_ptr<QTrackSharedState> sharedState)
    : QTrackLogger(std::move(sharedState), &Log<QTrackMessaging>::Instance,
                   {"QTrackMessaging was already disposed when calling LogEvent",
                    "QTrackMessaging: LogEvent with QTrackDeviceNotificationAction called"}) {}

QTrackGuilds::QTrackGuilds(std::shared_ptr<QTrackSharedState> sharedState)
    : QTrackLogger(std::move(sharedState), &Log<QTrackGuilds>::Instance,
                   {"QTrackGuilds was already disposed when calling LogEvent",
                    "QTrackGuilds: LogEvent with QTrackGuildEvent called"},
                   "QTrackGuilds constructed.") {}

QTrackDemographics::QTrackDemographics(std::shared_ptr<QTrackSharedState> sharedState)
    : QTrackFeature(std::move(sharedState), &Log<QTrackDemographics>::Instance,
                    "QTrackPlayerDemographics constructed.") {}

bool QTrackDemographics::LogEvent(QTrackPlayerDemographicsData& event) {
    const QTrackLoggerTexts texts{"QTrackPlayerDemographics was already disposed when calling LogEvent",
                                  "QTrackPlayerDemographics: LogEvent with QTrackPlayerDemographicsData called"};
    if (!MaySend(texts, IsDisposed())) return false;
    if (IsNullOrEmpty(event.SourceAppId) || IsNullOrEmpty(event.SourceLocation) ||
        IsNullOrEmpty(event.SurfaceLocation)) {
        _log().Info("QTrackPlayerDemographics: LogEvent required field missing");
        return false;
    }
    event.SourceAppId = _sharedState->Settings->AppId;
    return Hand(event, texts);
}

QTrackLocale::QTrackLocale(std::shared_ptr<QTrackSharedState> sharedState)
    : QTrackFeature(std::move(sharedState), &Log<QTrackLocale>::Instance) {}

bool QTrackLocale::LogEvent(const QTrackDeviceLocaleEvent& event) {
    return Send(event,
                {"QTrackDeviceLocaleEvent was already disposed when calling LogEvent",
                 "QTrackLocale: LogEvent with QTrackDeviceLocaleEvent called"},
                IsDisposed());
}

bool QTrackLocale::LogEvent(const QTrackGameLocaleEvent& event) {
    return Send(event,
                {"QTrackGameLocaleEvent was already disposed when calling LogEvent",
                 "QTrackLocale: LogEvent with QTrackGameLocaleEvent called"},
                IsDisposed());
}

QTrackVisit::QTrackVisit(std::shared_ptr<QTrackSharedState> sharedState)
    : QTrackLogger(std::move(sharedState), &Log<QTrackVisit>::Instance,
                   {"QTrackVisit was already disposed when calling LogEvent",
                    "QTrackVisit: LogEvent with QTrackPlayerActiveEvent called"},
                   "QTrackVisit constructed.") {
    if (_sharedState) _sharedState->Visit = this;
}

QTrackVisit::~QTrackVisit() {
    if (_sharedState && _sharedState->Visit == this) _sharedState->Visit = nullptr;
}

QTrackInstall::QTrackInstall(std::shared_ptr<QTrackSharedState> sharedState)
    : QTrackLogger(std::move(sharedState), &Log<QTrackInstall>::Instance,
                   {"QTrackInstall was already disposed when calling LogEvent",
                    "QTrackInstall: LogEvent with QTrackPlayerAuthEvent called"},
                   "QTrackInstall constructed.") {
    if (_sharedState) _sharedState->Install = this;
}

QTrackInstall::~QTrackInstall() {
    if (_sharedState && _sharedState->Install == this) _sharedState->Install = nullptr;
}

QTrackSocial::QTrackSocial(std::shared_ptr<QTrackSharedState> sharedState)
    : QTrackFeature(std::move(sharedState), &Log<QTrackSocial>::Instance) {}

bool QTrackSocial::LogEvent(const QTrackInAppGiftingEvent& event) {
    return Send(event,
                {"QTrackSocial was already disposed when calling LogEvent",
                 "QTrackSocial: LogEvent with QTrackInAppGiftingEvent called"},
                IsDisposed());
}

bool QTrackSocial::LogEvent(const QTrackPlayerGiftAction& event) {
    return Send(event,
                {"QTrackSocial was already disposed when calling LogEvent",
                 "QTrackSocial: LogEvent with QTrackPlayerGiftAction called"},
                IsDisposed());
}

}  // namespace Qorva::QTrack
