// The ready-made performance metrics. Each field is sent under its own name, and as null when it is not set.
#pragma once

#include <optional>

#include "kit/services/log/metrics/IPerformanceMetric.h"

namespace Qorva::RemoteLog {

using MetricText = std::optional<std::string>;

template <base::FixedString Name, typename TFields = IPerformanceMetric>
struct NamedMetric : TFields {
    std::string Metric() const final { return std::string(Name.View()); }
};

struct PerformanceMetricWithDeviceInfo : IPerformanceMetric {
    MetricText buildId, deviceManufacturer, deviceMemoryMB, deviceModel, deviceSKU, deviceType, networkCarrier,
        errorCount, warningCount, sessionId;

    base::Dictionary ToJson() const override;
};

struct PerformanceMetricWithLoadTime : PerformanceMetricWithDeviceInfo {
    MetricText defconId, loadDataType, loadTimeMS, skillLevel;

    base::Dictionary ToJson() const override;
};

struct PerformanceMetricWithLoginFunnel : IPerformanceMetric {
    MetricText category, loginType, context, funnelStep;

    base::Dictionary ToJson() const override;
};

using PerformanceMetricComplete = NamedMetric<"complete", PerformanceMetricWithLoadTime>;
using PerformanceMetricFirstClick = NamedMetric<"first_click", PerformanceMetricWithLoadTime>;
using PerformanceMetricInteractive = NamedMetric<"interactive", PerformanceMetricWithLoadTime>;
using PerformanceMetricLobby = NamedMetric<"lobby", PerformanceMetricWithLoadTime>;

struct PerformanceMetricLevel : NamedMetric<"level", PerformanceMetricWithLoadTime> {
    MetricText levelId, sequence;

    base::Dictionary ToJson() const override;
};

struct PerformanceMetricLoadToInteractive : NamedMetric<"load_to_interactive", PerformanceMetricWithLoadTime> {
    MetricText avgFrameTime, maxFrameTime, memUsage, defcon;

    base::Dictionary ToJson() const override;
};

struct PerformanceMetricBetweenLevels : NamedMetric<"between_levels", PerformanceMetricWithDeviceInfo> {
    MetricText avgFrameTime, defcon, levelId, maxFrameTime, memUsage;

    base::Dictionary ToJson() const override;
};

struct PerformanceMetricDeviceInfo : NamedMetric<"device_info", PerformanceMetricWithDeviceInfo> {
    MetricText osVersion;

    base::Dictionary ToJson() const override;
};

struct PerformanceMetricLast60Seconds : NamedMetric<"last_60_seconds", PerformanceMetricWithDeviceInfo> {
    MetricText avgFrameTimeMS, defcon, maxFrameTimeMS, memUsageMB;
    /// Not sent.
    MetricText levelId;

    base::Dictionary ToJson() const override;
};

struct PerformanceMetricStutterGameAction : NamedMetric<"stutter_game_action", PerformanceMetricWithDeviceInfo> {
    MetricText gameActionId, stutterRate;

    base::Dictionary ToJson() const override;
};

struct PerformanceMetricStutterLast60Seconds : NamedMetric<"stutter_last_60_seconds", PerformanceMetricWithDeviceInfo> {
    MetricText stutterRate;

    base::Dictionary ToJson() const override;
};

struct PerformanceMetricStutterLevel : NamedMetric<"stutter_level", PerformanceMetricWithDeviceInfo> {
    MetricText levelId, stutterRate;

    base::Dictionary ToJson() const override;
};

struct PerformanceMetricStutterLoadToInteractive
    : NamedMetric<"stutter_load_to_interactive", PerformanceMetricWithDeviceInfo> {
    MetricText stutterRate;

    base::Dictionary ToJson() const override;
};

struct PerformanceMetricToActivity : NamedMetric<"to_activity", PerformanceMetricWithDeviceInfo> {
    MetricText avgFrameTime, defcon, gameActionId, maxFrameTime, memUsage;

    base::Dictionary ToJson() const override;
};

struct PerformanceMetricLoginFunnel : NamedMetric<"login_funnel", PerformanceMetricWithLoginFunnel> {
    /// Sent only when it is not empty.
    MetricText confirmationMethod;

    base::Dictionary ToJson() const override;
};

struct PerformanceMetricLoginFunnelFailure : NamedMetric<"login_funnel_failure", PerformanceMetricWithLoginFunnel> {
    MetricText errorMessage;
    /// Sent only when it is not empty.
    MetricText confirmationMethod;

    base::Dictionary ToJson() const override;
};

struct PerformanceMetricLoginFunnelView : NamedMetric<"login_funnel_view", PerformanceMetricWithLoginFunnel> {
    MetricText viewName;

    base::Dictionary ToJson() const override;
};

struct PerformanceMetricAppInfo : NamedMetric<"app_info"> {
    MetricText appBuildNumber, appVersion, buildId, gameSKU, sessionId;

    base::Dictionary ToJson() const override;
};

struct PerformanceMetricSessionInfo : NamedMetric<"session_info"> {
    MetricText networkConnection, resumeType, sessionId;

    base::Dictionary ToJson() const override;
};

struct PerformanceMetricLevelUp : NamedMetric<"level_up"> {
    MetricText levelId, timestamp;

    base::Dictionary ToJson() const override;
};

struct PerformanceMetricNetworkPerf : NamedMetric<"network_perf"> {
    MetricText connTime, connType, deviceModel, deviceType, reqContLength, reqHost, reqMethod, reqSendTime, reqUri,
        resCompressed, resContLength, resStatus;

    base::Dictionary ToJson() const override;
};

struct PerformanceMetricDemographic : NamedMetric<"demographic"> {
    MetricText ageMax, ageMin, birthdate, city, country, email, emailStatus, firstName, gender, ipCountry, lastName,
        locale, phone, pictureUrl, state, timezone, userName, zip;

    base::Dictionary ToJson() const override;
};

}  // namespace Qorva::RemoteLog
