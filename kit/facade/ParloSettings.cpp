/*
 * Turns the game's plain-field builders into shared, read-only settings records, and keeps the
 * process's module switches. The two Build methods log contradictions as warnings and still return
 * a record; the outer one also passes the app id and version down into nested settings that lack
 * them. So the common settings are built first and assigned, and the outer Build comes last. The
 * switches stand apart from the records: one table of member pointers lets code walk them by name
 * or clear them together.
 */
#include "kit/facade/ParloSettings.h"

#include "base/process/Global.h"
#include "kit/foundation/checks/Preconditions.h"
#include "kit/logger/Log.h"
#include "kit/platform/DeviceInformation.h"

namespace Qorva {
namespace {

using SettingsLog = Log<LogName<"Qorva.Parlo.Core.ParloSettings">>;

}  // namespace

std::shared_ptr<const CommonSettings> CommonSettings::Builder::Build() const {
    if (ServicesSettings) {
        // An unset QorvaServiceUrl is no contradiction, so it is not compared. On a mismatch both
        // values stay in the record as they were set.
        if (QorvaServiceUrl && *QorvaServiceUrl != ServicesSettings->QorvaServiceUrl)
            SettingsLog::Warn(
                "CommonSettings.ServicesSettings.QorvaServiceUrl of {0} does not match CommonSettings.QorvaServiceUrl "
                "of {1}",
                ServicesSettings->QorvaServiceUrl, *QorvaServiceUrl);
        if (ServicesSettings->ThreadDispatcher)
            SettingsLog::Warn(
                "CommonSettings.ServicesSettings.ThreadDispatcher is not null, this thread dispatcher will not be "
                "used.");
    }
    // Copies only the CommonSettings part of the builder, so setting the builder's fields
    // afterwards does not alter this record. Objects held by pointer are shared, not cloned.
    return std::make_shared<const CommonSettings>(*this);
}

// The defaults are set before the checks, so they are there even when an argument is missing. An
// id of "5000123" without a version leaves both AppId and AppVersion unset.
ParloSettings::Builder::Builder(std::optional<std::string> appId, std::optional<std::string> appVersion) {
    AnalyticsSettings = Analytics::AnalyticsSettings::Builder(std::string(), std::string()).Build();
    InitialLoginChannels = std::make_shared<const Authentication::LoginChannels>();
    LogSettings = std::make_shared<const RemoteLog::LogSettings>(RemoteLog::LogSettings::Builder().Build());
    Track::TrackSettings::Builder track;
    track.storagePath = DeviceInformation::PersistentDataPath();
    TrackSettings = track.Build();

    // Both are checked, so that both are reported.
    const bool hasAppId = Preconditions::NotNull(appId, "parloId");
    const bool hasAppVersion = Preconditions::NotNull(appVersion, "parloVersion");
    if (hasAppId && hasAppVersion) {
        AppId = std::move(appId);
        AppVersion = std::move(appVersion);
    }
}

std::shared_ptr<const ParloSettings> ParloSettings::Builder::Build() {
    if (CommonSettings && CommonSettings->ServicesSettings && CommonSettings->ServicesSettings->QorvaAppId != AppId)
        SettingsLog::Warn(
            "ParloSettings.CommonSettings.ServicesSettings.QorvaAppId of {0} does not match "
            "ParloSettings.AppId of {1}",
            CommonSettings->ServicesSettings->QorvaAppId, AppId);

    // The nested record is const, so a changed copy replaces the pointer. That changes this
    // builder too: a second Build finds a version present and keeps it, even if AppVersion was set
    // anew in between.
    if (TrackSettings && !TrackSettings->appVersion) {
        auto track = Track::TrackSettings::Builder::From(*TrackSettings);
        track.appVersion = AppVersion;
        TrackSettings = track.Build();
    }
    // Both must be empty. Settings with an app id but no version are left alone, so the two never
    // come from different sources.
    if (AnalyticsSettings && AnalyticsSettings->appId.empty() && AnalyticsSettings->appVersion.empty()) {
        Analytics::AnalyticsSettings::Builder analytics(AnalyticsSettings);
        analytics.appId = AppId.value_or("");
        analytics.appVersion = AppVersion.value_or("");
        AnalyticsSettings = analytics.Build();
    }
    return std::make_shared<const ParloSettings>(static_cast<const ParloSettings&>(*this));
}

FeaturesEnabledSwitch& FeaturesEnabledSwitch::Current() {
    return base::Global<FeaturesEnabledSwitch>();
}

// A new flag needs a row here and a higher count here and in the header. Without the row
// DisableAll would miss it; a count above the rows leaves null member pointers at the end.
const std::array<FeaturesEnabledSwitch::Field, 29>& FeaturesEnabledSwitch::GetFields() {
    using F = FeaturesEnabledSwitch;
    // Static, because callers get a reference that outlives the call.
    static constexpr std::array<Field, 29> kFields{{
        {"AnalyticsEnabled", &F::AnalyticsEnabled},
        {"AuthenticationEnabled", &F::AuthenticationEnabled},
        {"AuthenticationAppleGameCenterEnabled", &F::AuthenticationAppleGameCenterEnabled},
        {"AuthenticationCaptchaEnabled", &F::AuthenticationCaptchaEnabled},
        {"AuthenticationFacebookEnabled", &F::AuthenticationFacebookEnabled},
        {"AuthenticationGooglePlayGamesEnabled", &F::AuthenticationGooglePlayGamesEnabled},
        {"AuthenticationSignInWithAppleEnabled", &F::AuthenticationSignInWithAppleEnabled},
        {"ComplianceEnabled", &F::ComplianceEnabled},
        {"ConversationEnabled", &F::ConversationEnabled},
        {"CsReportEnabled", &F::CsReportEnabled},
        {"NuvEnabled", &F::NuvEnabled},
        {"FinderEnabled", &F::FinderEnabled},
        {"GraphEnabled", &F::GraphEnabled},
        {"GuildsEnabled", &F::GuildsEnabled},
        {"IdentityEnabled", &F::IdentityEnabled},
        {"LeaderboardEnabled", &F::LeaderboardEnabled},
        {"LogEnabled", &F::LogEnabled},
        {"MediaEnabled", &F::MediaEnabled},
        {"MessagingEnabled", &F::MessagingEnabled},
        {"NotificationsEnabled", &F::NotificationsEnabled},
        {"PaymentsEnabled", &F::PaymentsEnabled},
        {"ProfanityFilterEnabled", &F::ProfanityFilterEnabled},
        {"ProfileEnabled", &F::ProfileEnabled},
        {"StorageEnabled", &F::StorageEnabled},
        {"TrackEnabled", &F::TrackEnabled},
        {"UserAcquisitionEnabled", &F::UserAcquisitionEnabled},
        {"QadeEnabled", &F::QadeEnabled},
        {"QoomEnabled", &F::QoomEnabled},
        {"QTrackEnabled", &F::QTrackEnabled},
    }};
    return kFields;
}

void FeaturesEnabledSwitch::DisableAll() {
    for (const Field& field : GetFields()) this->*field.flag = false;
}

}  // namespace Qorva
