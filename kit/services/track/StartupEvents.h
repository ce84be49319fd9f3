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

/// The events of a refresh, to be sent together.
std::vector<TrackEventPtr> WarmStartEvents(std::int64_t coldAppLoadId, std::string_view action, bool analyticsTriggered,
                                           std::int64_t warmServerLoadId, std::int64_t warmAppLoadCounter);

}  // namespace Qorva::Track
