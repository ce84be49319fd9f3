// AnalyticsSettings: the configuration of the analytics service and its telemetry. A record is made by its Builder,
// whose Build() checks the values, and never changes afterwards; a changed copy is a new builder made from the record.
//
//     AnalyticsSettings::Builder builder("5000123", "1.2.3");
//     builder.newSessionAfterInactivityTimeSpan = std::chrono::minutes(30);
//     std::shared_ptr<const AnalyticsSettings> settings = builder.Build();
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/time/DateTime.h"
#include "base/time/TimeSpan.h"
#include "kit/metrics/analytics/AnalyticsTypes.h"

namespace Qorva::Analytics {

class AnalyticsHooksBase;
class AnalyticsTelemetryBase;

namespace Adapters {

class LogServiceBase;

/// What the player told about themselves, for the demographic report. Shared by reference: a change made after the
/// settings were built is seen by the next report. Not safe for two threads at once.
struct Demographic {
    /// With the device's locale, or "Unknown" when it reports none.
    Demographic();

    std::int32_t age = 0;
    std::string firstName;
    std::string lastName;
    std::string userName;
    std::string gender;
    std::string email;
    std::string locale;
    std::string timezone;
    std::optional<std::int32_t> ageMax;
    std::optional<std::int32_t> ageMin;
    std::optional<base::DateTime> birthdate;
    std::string city;
    std::string state;
    std::string country;
    std::string zipcode;
    std::string ip;
    std::string ipCountry;
    std::string phone;
    std::string pictureUrl;
    std::optional<bool> emailStatus;
    std::string education;
};

}  // namespace Adapters

using Adapters::Demographic;

/// Forwards the analytics hooks to the attribution tracker. The analytics service binds it when it is constructed and
/// unbinds it when it is disposed, on the main thread.
class UserAcquisitionAdapterBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.Analytics.UserAcquisitionAdapterBase";

    virtual ~UserAcquisitionAdapterBase() = default;

    virtual void Bind(const std::shared_ptr<AnalyticsHooksBase>& analyticsHooks,
                      const std::shared_ptr<AnalyticsTelemetryBase>& telemetry) = 0;
    virtual void Unbind(const std::shared_ptr<AnalyticsHooksBase>& analyticsHooks) = 0;
};

/// The values of a record and of its builder, with the builder's defaults.
struct AnalyticsSettingsValues {
    std::string appId;
    std::string appVersion;
    /// Carried into copies only: the service's offline state comes from its own calls.
    bool isOffline = false;
    Analytics::Environment environment = Environment::Production;
    /// Bound by the service when present.
    std::shared_ptr<UserAcquisitionAdapterBase> userAcquisitionAdapter;
    /// Whole seconds counted before the first measured cold-start load time.
    std::int32_t coldStartLoadTime = 0;
    /// The sampler's answer when nobody vetoes.
    bool trackNonCritical = true;
    /// The install counts as reported already.
    bool wasAlreadyInstalled = false;
    /// When present, performance figures, load times and crashes go there instead of the track service.
    std::shared_ptr<Adapters::LogServiceBase> logServiceFacade;
    /// With a facade, the telemetry measures the log service's own calls.
    bool logServiceAnalyticsRequired = true;
    std::shared_ptr<Analytics::Demographic> demographic = std::make_shared<Analytics::Demographic>();
    base::TimeSpan newSessionAfterInactivityTimeSpan = std::chrono::minutes(15);
    base::TimeSpan autoSaveEndSessionAfterTimeSpan = std::chrono::minutes(1);
    base::TimeSpan betweenLanguageLogTimeSpan = std::chrono::days(7);
    base::TimeSpan betweenDemographicLogTimeSpan = std::chrono::days(7);
    base::TimeSpan betweenNotificationLogTimeSpan = std::chrono::days(7);
    base::TimeSpan betweenVisitLogTimeSpan = std::chrono::hours(12);
    /// An average frame at least this long is a low frame rate: the float nearest to a 15 fps frame.
    float lowFrameRateInMs = 1000.0f / 15;
    float frameRateLimiterMultiplier = 2;
    base::TimeSpan sendFpsToBackendForHighFrameRatesTimeSpan = std::chrono::seconds(60);
    base::TimeSpan sendFpsToBackendForLowFrameRatesTimeSpan = std::chrono::seconds(15);
    /// One-millisecond buckets per game phase and user data; 0 turns frame times off.
    std::int32_t maxFrameTimeStored = 250;
    base::TimeSpan discardRecordedEventTimeSpan = std::chrono::minutes(5);
    base::TimeSpan missingCodeFlowTimeSpan = std::chrono::minutes(5);
    base::TimeSpan sendRecordedEventEveryTimeSpan = std::chrono::seconds(60);
    float sentRecordedEventLimiterMultiplier = 2;
    base::TimeSpan sendCodeFlowEveryTimeSpan = std::chrono::seconds(60);
    float sentCodeFlowLimiterMultiplier = 2;
    base::TimeSpan maxRecordedEventTime = std::chrono::minutes(1);
    double recordedEventTimePowerBase = 1.5;
    std::int32_t telemetryCodeFlowLimit = 500;
    std::int32_t telemetryRecordEventLimit = 500;
    base::TimeSpan telemetryHeartBeatPeriod = std::chrono::seconds(1);
};

/// Immutable once built; share it as a pointer to const.
class AnalyticsSettings final : public AnalyticsSettingsValues {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.Analytics.AnalyticsSettings";

    /// Callers set the fields directly.
    struct Builder : AnalyticsSettingsValues {
        /// Without either text, a precondition fails and both stay empty.
        Builder(const std::optional<std::string>& appId, const std::optional<std::string>& appVersion);
        /// Every value of the record, the demographic record and the adapters shared. Without a record, a
        /// precondition fails and the builder holds the defaults.
        explicit Builder(const std::shared_ptr<const AnalyticsSettings>& settings);

        /// Runs every check, each failure logged, and gives null when one failed.
        std::shared_ptr<const AnalyticsSettings> Build() const;
    };

private:
    explicit AnalyticsSettings(const AnalyticsSettingsValues& values) : AnalyticsSettingsValues(values) {}
};

}  // namespace Qorva::Analytics
