#include "kit/metrics/analytics/AnalyticsSettings.h"

#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/platform/DeviceInformation.h"

namespace Qorva::Analytics {

Adapters::Demographic::Demographic() : locale(DeviceInformation::LocaleCode()) {}

AnalyticsSettings::Builder::Builder(const std::optional<std::string>& appId,
                                    const std::optional<std::string>& appVersion) {
    MultiPreconditions checks;
    checks.NotNull(appId, "appId");
    checks.NotNull(appVersion, "appVersion");
    if (!checks.IsSuccessful()) return;
    this->appId = *appId;
    this->appVersion = *appVersion;
}

AnalyticsSettings::Builder::Builder(const std::shared_ptr<const AnalyticsSettings>& settings) {
    if (Preconditions::NotNull(settings, "settings")) static_cast<AnalyticsSettingsValues&>(*this) = *settings;
}

std::shared_ptr<const AnalyticsSettings> AnalyticsSettings::Builder::Build() const {
    // A NaN fails each comparison, as it should.
    MultiPreconditions checks;
    checks.NotNull(demographic, "Demographic");
    checks.True(coldStartLoadTime >= 0, "ColdStartLoadTime >= 0");
    checks.True(lowFrameRateInMs >= 0, "LowFrameRateInMs >= 0");
    checks.True(frameRateLimiterMultiplier > 0, "FrameRateLimiterMultiplier > 0");
    checks.True(maxFrameTimeStored >= 0, "MaxFrameTimeStored >= 0");
    checks.True(sentRecordedEventLimiterMultiplier >= 0, "SentRecordedEventLimiterMultiplier >= 0");
    checks.True(sentCodeFlowLimiterMultiplier >= 0, "SentCodeFlowLimiterMultiplier >= 0");
    checks.True(recordedEventTimePowerBase >= 0, "RecordedEventTimePowerBase >= 0");
    checks.True(telemetryHeartBeatPeriod > base::TimeSpan::zero(), "TelemetryHeartBeatPeriod > TimeSpan.Zero");
    if (!checks.IsSuccessful()) return nullptr;
    return std::shared_ptr<const AnalyticsSettings>(new AnalyticsSettings(*this));
}

}  // namespace Qorva::Analytics
