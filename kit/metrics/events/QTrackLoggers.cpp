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

QTrackFeature::QTrackFeature(std::shared_ptr<QTrackSharedState> sharedState, std::string_view typeName, LogOf log)
    : _log(log) {
    if (!Preconditions::NotNull(sharedState, "sharedState")) return;
    if (const std::string_view trace = ConstructedTrace(typeName); !trace.empty()) _log().Trace(trace);
    _sharedState = std::move(sharedState);
}

bool QTrackFeature::MaySend(const QTrackLoggerTexts& texts, bool isDisposed) const {
    MultiPreconditions checks;
    checks.False(isDisposed, texts.disposed);
    checks.True(_sharedState && _sharedState->HasStarted, "LogEvent has been called before AppStarted");
    return checks.IsSuccessful();
}

bool QTrackFeature::Send(const QTrackEvent& event, const QTrackLoggerTexts& texts) const {
    try {
        _log().Trace(texts.sending);
        ServiceUtils::IgnoreErrors(_sharedState->TrackService->LogEvent(event.ToTrackEvent()));
        return true;
    } catch (...) {
        _log().Error(std::current_exception(), "LogEvent failed");
        return false;
    }
}

namespace {

const std::pair<std::string_view, std::string_view> kConstructedTraces[] = {
    {QTrackGraph::kTypeName, "QTrackGraph constructed."},
    {QTrackGuilds::kTypeName, "QTrackGuilds constructed."},
    {QTrackDemographics::kTypeName, "QTrackPlayerDemographics constructed."},
    {QTrackVisit::kTypeName, "QTrackVisit constructed."},
    {QTrackInstall::kTypeName, "QTrackInstall constructed."},
};

}  // namespace

std::string_view ConstructedTrace(std::string_view typeName) {
    for (const auto& [name, trace] : kConstructedTraces)
        if (name == typeName) return trace;
    return {};
}

QTrackDemographics::QTrackDemographics(std::shared_ptr<QTrackSharedState> sharedState)
    : QTrackFeatureOf(std::move(sharedState), kTypeName, &Log<QTrackDemographics>::Instance) {}

bool QTrackDemographics::LogEvent(QTrackPlayerDemographicsData& event) {
    const QTrackLoggerTexts& texts = TextsOf<QTrackPlayerDemographicsData>();
    if (!MaySend(texts, IsDisposed())) return false;
    if (IsNullOrEmpty(event.SourceAppId) || IsNullOrEmpty(event.SourceLocation) ||
        IsNullOrEmpty(event.SurfaceLocation)) {
        _log().Info("QTrackPlayerDemographics: LogEvent required field missing");
        return false;
    }
    event.SourceAppId = _sharedState->Settings->AppId;
    return Send(event, texts);
}

}  // namespace Qorva::QTrack
