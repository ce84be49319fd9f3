/*
 * Builds the JSON body of each performance metric. Three shared bodies, for device information,
 * load time and the login funnel, are the base of most of the types here, which add their own
 * fields through Extend; the remaining types list all their fields themselves. No body contains
 * the metric's name, which comes from Metric(). The keys are plain literals that the backend
 * receives as written, so renaming a C++ field leaves the key alone, and a new field is sent only
 * once it is added here.
 */
#include "kit/services/log/metrics/PerformanceMetrics.h"

namespace Qorva::RemoteLog {
namespace {

// Takes `json` by value, so the base body handed in as a temporary is extended and returned, and
// no shared dictionary changes.
base::Dictionary Extend(base::Dictionary json, const base::Dictionary& more) {
    for (const auto& [name, value] : more) json.Set(name, value);
    return json;
}

// Without a method, or with an empty one, the key is absent from the body instead of being sent
// empty.
base::Dictionary WithConfirmation(base::Dictionary json, const MetricText& method) {
    if (method && !method->empty()) json.Set("confirmationMethod", method);
    return json;
}

}  // namespace

// These ten fields open the body of each metric that builds on the device information, so a change
// here reaches all of them.
base::Dictionary PerformanceMetricWithDeviceInfo::ToJson() const {
    return {{"buildId", buildId},
            {"deviceManufacturer", deviceManufacturer},
            {"deviceMemoryMB", deviceMemoryMB},
            {"deviceModel", deviceModel},
            {"deviceSKU", deviceSKU},
            {"deviceType", deviceType},
            {"networkCarrier", networkCarrier},
            {"errorCount", errorCount},
            {"warningCount", warningCount},
            {"sessionId", sessionId}};
}

base::Dictionary PerformanceMetricWithLoadTime::ToJson() const {
    // The class name before ToJson() is essential: it calls the base version directly. A plain
    // ToJson() would be dispatched to the most derived override and call itself without end. The
    // same holds for each override below that extends a base body. The result here has fourteen
    // fields, ten from the device and four of its own.
    return Extend(PerformanceMetricWithDeviceInfo::ToJson(), {{"defconId", defconId},
                                                              {"loadDataType", loadDataType},
                                                              {"loadTimeMS", loadTimeMS},
                                                              {"skillLevel", skillLevel}});
}

// Does not build on the device information, so the login funnel metrics carry neither device
// fields nor a session id.
base::Dictionary PerformanceMetricWithLoginFunnel::ToJson() const {
    return {{"category", category}, {"loginType", loginType}, {"context", context}, {"funnelStep", funnelStep}};
}

base::Dictionary PerformanceMetricLevel::ToJson() const {
    // Builds on two layers: device fields, then load time fields, then these two, sixteen in all.
    return Extend(PerformanceMetricWithLoadTime::ToJson(), {{"levelId", levelId}, {"sequence", sequence}});
}

base::Dictionary PerformanceMetricLoadToInteractive::ToJson() const {
    return Extend(
        PerformanceMetricWithLoadTime::ToJson(),
        {{"avgFrameTime", avgFrameTime}, {"maxFrameTime", maxFrameTime}, {"memUsage", memUsage}, {"defcon", defcon}});
}

base::Dictionary PerformanceMetricBetweenLevels::ToJson() const {
    // Has the same frame, memory and defcon keys as the load-to-interactive metric, but extends
    // the device body directly, so no load time fields are sent.
    return Extend(PerformanceMetricWithDeviceInfo::ToJson(), {{"avgFrameTime", avgFrameTime},
                                                              {"defcon", defcon},
                                                              {"levelId", levelId},
                                                              {"maxFrameTime", maxFrameTime},
                                                              {"memUsage", memUsage}});
}

base::Dictionary PerformanceMetricDeviceInfo::ToJson() const {
    return Extend(PerformanceMetricWithDeviceInfo::ToJson(), {{"osVersion", osVersion}});
}

base::Dictionary PerformanceMetricLast60Seconds::ToJson() const {
    // Here the keys for frame time and memory end in their unit, unlike the keys of the other
    // frame metrics, so the two sets cannot be swapped.
    return Extend(PerformanceMetricWithDeviceInfo::ToJson(), {{"avgFrameTimeMS", avgFrameTimeMS},
                                                              {"defcon", defcon},
                                                              {"maxFrameTimeMS", maxFrameTimeMS},
                                                              {"memUsageMB", memUsageMB}});
}

base::Dictionary PerformanceMetricStutterGameAction::ToJson() const {
    return Extend(PerformanceMetricWithDeviceInfo::ToJson(),
                  {{"gameActionId", gameActionId}, {"stutterRate", stutterRate}});
}

base::Dictionary PerformanceMetricStutterLast60Seconds::ToJson() const {
    return Extend(PerformanceMetricWithDeviceInfo::ToJson(), {{"stutterRate", stutterRate}});
}

base::Dictionary PerformanceMetricStutterLevel::ToJson() const {
    return Extend(PerformanceMetricWithDeviceInfo::ToJson(), {{"levelId", levelId}, {"stutterRate", stutterRate}});
}

base::Dictionary PerformanceMetricStutterLoadToInteractive::ToJson() const {
    // Gives the same keys as the stutter metric of the last 60 seconds; only Metric() can tell the
    // two apart.
    return Extend(PerformanceMetricWithDeviceInfo::ToJson(), {{"stutterRate", stutterRate}});
}

base::Dictionary PerformanceMetricToActivity::ToJson() const {
    // The same body as the between-levels metric, except that a game action id takes the place of
    // the level id.
    return Extend(PerformanceMetricWithDeviceInfo::ToJson(), {{"avgFrameTime", avgFrameTime},
                                                              {"defcon", defcon},
                                                              {"gameActionId", gameActionId},
                                                              {"maxFrameTime", maxFrameTime},
                                                              {"memUsage", memUsage}});
}

base::Dictionary PerformanceMetricLoginFunnel::ToJson() const {
    return WithConfirmation(PerformanceMetricWithLoginFunnel::ToJson(), confirmationMethod);
}

base::Dictionary PerformanceMetricLoginFunnelFailure::ToJson() const {
    // The error message is written even when it is empty, whereas the confirmation method is left
    // out then. The body therefore has five or six fields.
    return WithConfirmation(Extend(PerformanceMetricWithLoginFunnel::ToJson(), {{"errorMessage", errorMessage}}),
                            confirmationMethod);
}

base::Dictionary PerformanceMetricLoginFunnelView::ToJson() const {
    return Extend(PerformanceMetricWithLoginFunnel::ToJson(), {{"viewName", viewName}});
}

base::Dictionary PerformanceMetricAppInfo::ToJson() const {
    // The build and session ids are listed here because this type does not extend the device body,
    // which would otherwise supply them under the same keys.
    return {{"appBuildNumber", appBuildNumber},
            {"appVersion", appVersion},
            {"buildId", buildId},
            {"gameSKU", gameSKU},
            {"sessionId", sessionId}};
}

base::Dictionary PerformanceMetricSessionInfo::ToJson() const {
    return {{"networkConnection", networkConnection}, {"resumeType", resumeType}, {"sessionId", sessionId}};
}

base::Dictionary PerformanceMetricLevelUp::ToJson() const {
    return {{"levelId", levelId}, {"timestamp", timestamp}};
}

base::Dictionary PerformanceMetricNetworkPerf::ToJson() const {
    // Of the device fields only the model and type are sent, and there is no session id.
    return {{"connTime", connTime},           {"connType", connType},           {"deviceModel", deviceModel},
            {"deviceType", deviceType},       {"reqContLength", reqContLength}, {"reqHost", reqHost},
            {"reqMethod", reqMethod},         {"reqSendTime", reqSendTime},     {"reqUri", reqUri},
            {"resCompressed", resCompressed}, {"resContLength", resContLength}, {"resStatus", resStatus}};
}

base::Dictionary PerformanceMetricDemographic::ToJson() const {
    // Names, email, phone and birthdate are written just as the metric holds them, so whatever
    // prints this dictionary prints personal data.
    return {{"ageMax", ageMax},
            {"ageMin", ageMin},
            {"birthdate", birthdate},
            {"city", city},
            {"country", country},
            {"email", email},
            {"emailStatus", emailStatus},
            {"firstName", firstName},
            {"gender", gender},
            {"ipCountry", ipCountry},
            {"lastName", lastName},
            {"locale", locale},
            {"phone", phone},
            {"pictureUrl", pictureUrl},
            {"state", state},
            {"timezone", timezone},
            {"userName", userName},
            {"zip", zip}};
}

}  // namespace Qorva::RemoteLog
