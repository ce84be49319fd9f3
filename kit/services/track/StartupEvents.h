// The track events that announce a new app-load id: the start-up burst of device and kit facts for a cold id, and
// three events for a warm one. Each is a small count event, one value each.
#pragma once

#include "kit/foundation/preferences/PreferencesBase.h"
#include "kit/services/track/TrackServiceBase.h"

namespace Qorva::Track {

/// A count event "count.<counter>" of version "1.0.0", with the counter, its value and up to two taxonomy levels.
/// Absent and empty values are left out.
TrackEventPtr AppLoadCount(std::string_view eventName, std::string_view counter, std::optional<std::int64_t> value,
                           const Text& kingdom = {}, const Text& phylum = {});

struct ColdStart {
    /// The cold id of the previous run, or this run's on a first start.
    std::int64_t lastColdAppLoadId = 0;
    std::int64_t serverLoadId = 0;
    std::string_view action;
    bool analyticsTriggered = false;
    std::int64_t coldAppLoadCounter = 0;
    const std::optional<std::string>& appVersion;
    const std::optional<std::string>& appId;
};

/// Sends the burst through `trackService.LogEvent`, and keeps in `prefs` when the system and the app version were
/// last reported. Does not look at the results. A stored system text that cannot be read counts as missing.
void SendColdStartEvents(TrackServiceBase& trackService, PreferencesBase& prefs, const ColdStart& start);

/// The app-tracking-transparency events of the same family. This platform's transparency provider only traces its
/// calls, so nothing sends them here.
struct AppTracking {
    static constexpr std::string_view kAuthorized = "authorized";
    static constexpr std::string_view kDenied = "denied";
    static constexpr std::string_view kNotDetermined = "notDetermined";
    static constexpr std::string_view kRestricted = "restricted";
    static constexpr std::string_view kSurfaceInApp = "in_app";
    static constexpr std::string_view kSurfaceOutApp = "out_app";

    /// "count.ios_att_consent_capture", or "count.ios_att_consent_update" for a later change. An absent status or
    /// surface is written as null.
    static TrackEventPtr Consent(bool isUpdate, const Text& authorizationStatus, const Text& surface,
                                 std::int64_t appInstallTs, std::optional<std::int64_t> clientDeviceTs = {});
    /// "count.ios_app_ad_cv".
    static TrackEventPtr ConversionValue(std::int64_t installTime, std::int32_t conversionValue,
                                         std::optional<std::int64_t> clientDeviceTs = {});
    /// "count.ios_adnetwork_attribution_registration".
    static TrackEventPtr AdNetworkRegistration(std::optional<std::int32_t> callCount, std::int64_t appInstallTs,
                                               std::optional<std::int64_t> clientDeviceTs = {});
};

/// The events of a refresh, to be sent together.
std::vector<TrackEventPtr> WarmStartEvents(std::int64_t coldAppLoadId, std::string_view action, bool analyticsTriggered,
                                           std::int64_t warmServerLoadId, std::int64_t warmAppLoadCounter);

}  // namespace Qorva::Track
