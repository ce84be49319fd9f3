#include "kit/services/track/StartupEvents.h"

#include "base/text/Numbers.h"
#include "kit/foundation/util/TimeUtil.h"
#include "kit/platform/DeviceInformation.h"
#include "kit/services/common/results/ServiceUtils.h"
#include "kit/services/track/AppLoadIdProvider.h"
#include "kit/services/track/TrackEventBuilder.h"
#include "platform/engine/SystemInfo.h"

namespace Qorva::Track {
namespace {

constexpr std::string_view kVersion = "1.0.0";
constexpr std::string_view kUnknown = "Unknown";
constexpr std::int64_t kOsRecheckDays = 7;

Text Present(std::string text) {
    return text.empty() ? Text() : Text(std::move(text));
}

/// The kingdom or the phylum holds the action, as the analytics layer did or did not ask.
TrackEventPtr AppLoadIdEvent(std::string_view name, std::int64_t coldId, std::string_view action,
                             bool analyticsTriggered) {
    const Text kingdom = analyticsTriggered ? Text(action) : Text();
    const Text phylum = analyticsTriggered ? Text() : Text(action);
    return AppLoadCount(name, name.substr(6), coldId, kingdom, phylum);
}

TrackEventPtr DeviceCount(std::string_view counter, std::string text) {
    return AppLoadCount("count." + std::string(counter), counter, 1, Present(std::move(text)));
}

/// "<seconds>%<system>".
std::string WithTimestamp(std::string_view value, std::int64_t timestamp) {
    return std::to_string(timestamp) + "%" + std::string(value);
}

/// Whether the system is to be reported again: it is new, changed, or was reported more than a week ago.
bool IsOsReportDue(std::string_view stored, std::string_view os, base::DateTime now) {
    if (stored.empty()) return true;
    const auto percent = stored.find('%');
    if (percent == std::string_view::npos) return false;
    const auto reported = base::ParseInteger<std::int64_t>(stored.substr(0, percent));
    if (!reported) return true;  // Unreadable: as if nothing was stored.
    const std::string_view storedOs = stored.substr(percent + 1);
    const auto age = now - TimeUtil::TimestampToDateTime(static_cast<double>(*reported));
    return storedOs.empty() || storedOs != os ||
           std::chrono::duration_cast<std::chrono::days>(age).count() > kOsRecheckDays;
}

}  // namespace

TrackEventPtr AppLoadCount(std::string_view eventName, std::string_view counter, std::optional<std::int64_t> value,
                           const Text& kingdom, const Text& phylum) {
    return TrackEventBuilder(eventName, kVersion)
        .DatumIfSet("counter", Text(counter))
        .DatumIfSet("value", value)
        .DatumIfSet("kingdom", kingdom)
        .DatumIfSet("phylum", phylum)
        .Build();
}

void SendColdStartEvents(TrackServiceBase& track, PreferencesBase& prefs, const ColdStart& start) {
    const auto send = [&track](TrackEventPtr event) {
        if (event) ServiceUtils::IgnoreErrors(track.LogEvent(std::move(event)));
    };
    send(AppLoadIdEvent("count.cold_app_load_id", start.lastColdAppLoadId, start.action, start.analyticsTriggered));
    send(AppLoadCount("count.server_load_id", "server_load_id", start.serverLoadId));
    send(AppLoadCount("count.qdk_version", "qdk_version", 1, "track", "2.4.2"));
    send(AppLoadCount("count.qdk_language", "qdk_language", 1, "track", "csharp"));
    send(AppLoadCount("count.client_build_version", "client_build_version", 1, start.appVersion));

    const std::string os = DeviceInformation::OperatingSystem();
    const base::DateTime now = TimeUtil::CurrentDateTime();
    const std::string stored = prefs.GetString(TrackAppLoadIdProvider::kClientOsVersionKey);
    if (IsOsReportDue(stored, os, now)) {
        prefs.SetString(TrackAppLoadIdProvider::kClientOsVersionKey,
                        WithTimestamp(os, TimeUtil::DateTimeToTimestamp(now)));
        send(DeviceCount("client_os_version", os));
    }
    send(DeviceCount("client_make", DeviceInformation::DeviceName()));
    send(DeviceCount("client_model_version", DeviceInformation::DeviceModel()));
    send(DeviceCount("client_network_carrier", DeviceInformation::CarrierName()));
    send(DeviceCount("client_network_connection", DeviceInformation::ConnectionType()));
    send(AppLoadCount("count.cold_app_load_counter", "cold_app_load_counter", start.coldAppLoadCounter));

    if (!IsNullOrEmpty(start.appVersion) &&
        *start.appVersion != prefs.GetString(TrackAppLoadIdProvider::kAppVersionKey)) {
        send(DeviceCount("device_memory_capacity_bytes", base::FormatNumber(DeviceInformation::DeviceMemoryMB())));
        prefs.SetString(TrackAppLoadIdProvider::kAppVersionKey, *start.appVersion);
    }
    if (const std::string zone = DeviceInformation::TimeZone(); !zone.empty() && zone != kUnknown)
        send(DeviceCount("time_zone", zone));
    if (std::string locale = DeviceInformation::LocaleCode(); !locale.empty() && locale != kUnknown) {
        std::ranges::replace(locale, '-', '_');
        send(AppLoadCount("count.device_locale", "locale", std::nullopt, locale, "device_platform_lang"));
    }
    send(AppLoadCount("count.client_memory", "client_memory", 1,
                      Present(base::FormatNumber(DeviceInformation::RemainingMemoryMB()))));
    if (std::string model = engine::SystemInfo::Get().deviceModel; !model.empty())
        send(AppLoadCount("count.client_model", "client_model", 1, model));
    send(DeviceCount("android_id", DeviceInformation::AndroidId()));
    send(DeviceCount("google_aid", DeviceInformation::GoogleAdvertisingId()));

    const Text channel = IsNullOrEmpty(start.appId) ? Text() : Text(*start.appId + "_appLoadId-metadata_internal");
    send(TrackEventBuilder("demographic.player_demographics", kVersion)
             .DatumSetEmptyIfNotSet("firstName", {})
             .DatumSetEmptyIfNotSet("lastName", {})
             .Datum("age", std::int64_t{0})
             .DatumSetEmptyIfNotSet("gender", {})
             .DatumIfSet("channel", channel)
             .Build());
}

std::vector<TrackEventPtr> WarmStartEvents(std::int64_t coldAppLoadId, std::string_view action, bool analyticsTriggered,
                                           std::int64_t warmServerLoadId, std::int64_t warmAppLoadCounter) {
    return {AppLoadIdEvent("count.warm_app_load_id", coldAppLoadId, action, analyticsTriggered),
            AppLoadCount("count.server_load_id", "server_load_id", warmServerLoadId),
            AppLoadCount("count.warm_app_load_counter", "warm_app_load_counter", warmAppLoadCounter)};
}

namespace {

base::Value TextOrNull(const Text& text) {
    return text ? base::Value(*text) : base::Value(nullptr);
}

}  // namespace

TrackEventPtr AppTracking::Consent(bool isUpdate, const Text& authorizationStatus, const Text& surface,
                                   std::int64_t appInstallTs, std::optional<std::int64_t> clientDeviceTs) {
    const std::string_view name = isUpdate ? "count.ios_att_consent_update" : "count.ios_att_consent_capture";
    return TrackEventBuilder(name, kVersion)
        .Datum("counter", std::string(name))
        .Datum("kingdom", TextOrNull(authorizationStatus))
        .Datum("phylum", TextOrNull(surface))
        .Datum("class", std::to_string(appInstallTs))
        .ClientDeviceTs(clientDeviceTs)
        .Build();
}

TrackEventPtr AppTracking::ConversionValue(std::int64_t installTime, std::int32_t conversionValue,
                                           std::optional<std::int64_t> clientDeviceTs) {
    constexpr std::string_view kName = "count.ios_app_ad_cv";
    return TrackEventBuilder(kName, kVersion)
        .Datum("counter", std::string(kName))
        .Datum("class", std::to_string(installTime))
        .Datum("value", std::int64_t{conversionValue})
        .ClientDeviceTs(clientDeviceTs)
        .Build();
}

TrackEventPtr AppTracking::AdNetworkRegistration(std::optional<std::int32_t> callCount, std::int64_t appInstallTs,
                                                 std::optional<std::int64_t> clientDeviceTs) {
    constexpr std::string_view kName = "count.ios_adnetwork_attribution_registration";
    return TrackEventBuilder(kName, kVersion)
        .Datum("counter", std::string(kName))
        .DatumIfSet("value", callCount ? std::optional<std::int64_t>(*callCount) : std::nullopt)
        .Datum("class", std::to_string(appInstallTs))
        .ClientDeviceTs(clientDeviceTs)
        .Build();
}

}  // namespace Qorva::Track
