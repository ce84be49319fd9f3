// ParloSettings: what the game tells the facade when it builds it, and the switches that choose its modules.
//
//     FeaturesEnabledSwitch::Current().LeaderboardEnabled = false;
//     ParloSettings::Builder settings("5000123", "1.0");
//     settings.CommonSettings = CommonSettings::Builder{.QorvaServiceUrl = "http://127.0.0.1:8080/"}.Build();
//     Parlo parlo(settings.Build());
//
// The records do not change once built; their builders are plain fields that the caller sets one by one. No builder
// throws: what is missing or contradicts itself is logged, and the facade's own rules win.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/authentication/AuthenticationFlowSettings.h"
#include "kit/authentication/LoginChannels.h"
#include "kit/logger/LogLevel.h"
#include "kit/metrics/acquisition/AdjustSettings.h"
#include "kit/metrics/acquisition/TrackerStrategyBase.h"
#include "kit/metrics/acquisition/UATypes.h"
#include "kit/metrics/analytics/AnalyticsSettings.h"
#include "kit/net/NetSettings.h"
#include "kit/services/common/ServicesSettings.h"
#include "kit/services/log/LogSettings.h"
#include "kit/services/track/TrackPackage.h"

namespace Qorva {

class PreferencesBase;
class ThreadDispatcherBase;

enum class RuntimeEnvironment { Production = 0, UnitTest = 1 };

struct CommonSettings {
    struct Builder;
    /// Receives the fault of a task that died unread, on the kit's dispatcher.
    using UnobservedTaskException = std::function<void(const std::exception_ptr&)>;

    /// The loggers that the facade sends to the console, at ConsoleLoggingLevel. None leaves the logger's rules alone.
    std::optional<std::string> ConsoleLoggingMatchPattern;
    /// Copies the engine's console lines into the kit's logger.
    bool ForwardEngineLogs = false;
    LogLevel ConsoleLoggingLevel = LogLevel::Trace;
    UnobservedTaskException TaskExceptionDelegate;
    Qorva::RuntimeEnvironment RuntimeEnvironment = RuntimeEnvironment::Production;
    /// Where the services are, unless ServicesSettings says so.
    std::optional<std::string> QorvaServiceUrl;
    std::shared_ptr<PreferencesBase> OverridePreferences;
    /// Takes the connectivity from the network interfaces, instead of from the outcome of the requests.
    bool UseReachabilityNetStatus = false;
    std::shared_ptr<const Qorva::NetSettings> NetSettings;
    /// The start of the service client's settings. Their app id and dispatcher are always replaced by the facade's.
    std::shared_ptr<const Qorva::ServicesSettings> ServicesSettings;
    std::shared_ptr<ThreadDispatcherBase> OverrideThreadDispatcher;
};

/// Starts with the console pattern ".*", and everything else at zero, false or none.
struct CommonSettings::Builder : CommonSettings {
    Builder() { ConsoleLoggingMatchPattern = ".*"; }
    explicit Builder(const CommonSettings& settings) : CommonSettings(settings) {}

    /// Warns when ServicesSettings disagrees with QorvaServiceUrl, and when it brings a dispatcher, which is not used.
    std::shared_ptr<const CommonSettings> Build() const;
};

struct ParloSettings {
    class Builder;

    std::shared_ptr<const Analytics::AnalyticsSettings> AnalyticsSettings;
    /// Registered as it is, not copied: a ChangeLocale on it, from the main thread, reaches the login flow.
    std::shared_ptr<Authentication::AuthenticationFlowSettings> AuthenticationFlowSettings;
    std::shared_ptr<const Authentication::LoginChannels> InitialLoginChannels;
    std::optional<std::string> AppId;
    std::optional<std::string> AppVersion;
    std::shared_ptr<const Qorva::CommonSettings> CommonSettings;
    std::shared_ptr<const RemoteLog::LogSettings> LogSettings;
    std::shared_ptr<const Track::TrackSettings> TrackSettings;
    /// The attribution provider's token, secret and event tokens. None leaves the container's record without a
    /// token, with which no attribution session starts.
    std::shared_ptr<const UserAcquisition::AdjustSettings> AdjustSettings;
    std::shared_ptr<const UserAcquisition::Engine::UATrackerSettings> UATrackerSettings;
    std::shared_ptr<UserAcquisition::SKAdConversionValueAdapterBase> AdConversionValueAdapter;
};

class ParloSettings::Builder : public ParloSettings {
public:
    /// Keeps the app id and version only when both are given; each missing one fails a precondition. The track
    /// settings store their files in the device's persistent data folder; the analytics settings have no app id or
    /// version yet; the login channels are none, and the log settings are their defaults. Nothing of user acquisition
    /// is set.
    Builder(std::optional<std::string> appId, std::optional<std::string> appVersion);

    /// Gives the track settings the app version when they have none, and the analytics settings the app id and version
    /// when they have neither. Warns when the services' app id is another.
    std::shared_ptr<const ParloSettings> Build();
};

/// Which of the kit's modules the facade registers. Read once, when a facade is constructed. The flags that no module
/// of this kit answers to are kept so that a game's settings carry over; the facade ignores them.
struct FeaturesEnabledSwitch {
    using Flag = bool FeaturesEnabledSwitch::*;
    struct Field {
        std::string_view name;
        Flag flag;
    };

    /// The process's switches.
    static FeaturesEnabledSwitch& Current();
    /// In the order of declaration.
    static const std::array<Field, 29>& GetFields();

    /// The defaults: every module that the facade builds is on, the others off.
    void ResetAll() { *this = {}; }
    void DisableAll();

    static constexpr bool CommonEnabled = true;

    bool AnalyticsEnabled = true;
    bool AuthenticationEnabled = true;
    bool AuthenticationAppleGameCenterEnabled = false;
    bool AuthenticationCaptchaEnabled = false;
    bool AuthenticationFacebookEnabled = false;
    bool AuthenticationGooglePlayGamesEnabled = false;
    bool AuthenticationSignInWithAppleEnabled = false;
    bool ComplianceEnabled = false;
    bool ConversationEnabled = false;
    bool CsReportEnabled = false;
    bool NuvEnabled = true;
    bool FinderEnabled = false;
    bool GraphEnabled = false;
    bool GuildsEnabled = false;
    bool IdentityEnabled = true;
    bool LeaderboardEnabled = true;
    bool LogEnabled = true;
    bool MediaEnabled = false;
    bool MessagingEnabled = true;
    bool NotificationsEnabled = false;
    bool PaymentsEnabled = false;
    bool ProfanityFilterEnabled = false;
    bool ProfileEnabled = false;
    bool StorageEnabled = false;
    bool TrackEnabled = true;
    bool UserAcquisitionEnabled = true;
    bool QadeEnabled = false;
    bool QoomEnabled = false;
    bool QTrackEnabled = false;
};

}  // namespace Qorva
