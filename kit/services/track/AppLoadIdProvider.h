// The app-load identity: every run of the app gets a 64-bit cold id, and each refresh a warm one that replaces it as
// the id in force. Each new id is announced by track events and a hook, and sent by the service client as the header
// "Qtk-App-Load-Id" in its server form.
#pragma once

#include <mutex>

#include "base/types/SharedObject.h"
#include "kit/foundation/preferences/PreferencesBase.h"
#include "kit/services/common/client/ServiceClientBase.h"
#include "kit/services/track/TrackHooks.h"

namespace Qorva::Track {

class TrackServiceBase;

/// Every operation takes the service through which the announcing events are sent.
class TrackAppLoadIdProviderBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Track.TrackAppLoadIdProviderBase";

    virtual ~TrackAppLoadIdProviderBase() = default;

    /// Initialise first, if there is no id yet.
    virtual std::optional<std::int64_t> CurrentAppLoadId(TrackServiceBase& trackService) = 0;
    virtual std::optional<std::int64_t> ColdAppLoadId(TrackServiceBase& trackService) = 0;
    /// Makes the cold id once; later calls return it and do nothing else.
    virtual std::optional<std::int64_t> InitializeAppLoadId(TrackServiceBase& trackService, std::string_view action,
                                                            bool analyticsTriggered) = 0;
    /// Makes a warm id and puts it in force.
    virtual std::optional<std::int64_t> RefreshAppLoadId(TrackServiceBase& trackService, std::string_view action,
                                                         bool analyticsTriggered) = 0;
};

namespace TrackUtils {

/// Random; odd for a client, even for a server.
std::int64_t GenerateAppLoadId(bool generateForServer);
/// The id with its lowest bit cleared, never the smallest 64-bit value.
std::int64_t ServerLoadId(std::int64_t appLoadId);

}  // namespace TrackUtils

/// Usable from any thread. Initialisation and refresh run under one re-entrant lock, the sends of their events and
/// the hooks included; the current id is set before anything is sent, so that the service's own stamping, which asks
/// for it again on the same thread, finds it. Failures are logged, never thrown.
class TrackAppLoadIdProvider final : public TrackAppLoadIdProviderBase,
                                     public base::SharedObject<TrackAppLoadIdProvider> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Track.TrackAppLoadIdProvider";
    static constexpr std::string_view kColdAppLoadIdKey = "Qorva_QDK_Services_Track_cold_app_load_id";
    static constexpr std::string_view kColdAppLoadIdCountKey = "Qorva_QDK_Services_Track_cold_app_load_id_counter";
    static constexpr std::string_view kWarmAppLoadIdKey = "Qorva_QDK_Services_Track_warm_app_load_id";
    static constexpr std::string_view kAppVersionKey = "Qorva_QDK_Services_Track_app_version";
    static constexpr std::string_view kClientOsVersionKey = "qtrack_client_os_version";

    /// Without prefs, a client or the hooks, a precondition fails and every later call fails inside its guard.
    TrackAppLoadIdProvider(std::shared_ptr<PreferencesBase> prefs, std::shared_ptr<ServiceClientBase> serviceClient,
                           std::shared_ptr<TrackHooks> trackHooks, std::optional<std::string> appVersion,
                           bool initializeForServer);

    std::optional<std::int64_t> CurrentAppLoadId(TrackServiceBase& trackService) override;
    std::optional<std::int64_t> ColdAppLoadId(TrackServiceBase& trackService) override;
    std::optional<std::int64_t> InitializeAppLoadId(TrackServiceBase& trackService, std::string_view action,
                                                    bool analyticsTriggered) override;
    std::optional<std::int64_t> RefreshAppLoadId(TrackServiceBase& trackService, std::string_view action,
                                                 bool analyticsTriggered) override;

    std::int64_t WarmAppLoadIdCounter() const;

    /// "<timeStamp>%<value>": how the reported system is kept with the time of its report.
    static std::string CombineWithTimeStamp(std::string_view value, std::int64_t timeStamp);
    /// The text split at its first "%": one part without one, else two.
    static std::vector<std::string> ParsePref(std::string_view prefWithTimeStamp);

private:
    std::int64_t MakeColdId(TrackServiceBase& trackService, std::string_view action, bool analyticsTriggered);
    std::int64_t MakeWarmId(TrackServiceBase& trackService, std::string_view action, bool analyticsTriggered);
    void ConfirmWarmId(std::int64_t warmId);
    /// The start-up burst of a cold id, with the previous run's cold id (this one's on a first start), under the lock.
    /// It keeps when the system and the app version were last reported, and does not look at the results.
    void TrackColdAppLoadIdMetadata(TrackServiceBase& trackService, std::int64_t lastColdAppLoadId,
                                    std::int64_t serverLoadId, std::string_view action, bool analyticsTriggered);

    mutable std::recursive_mutex _lock;
    std::shared_ptr<PreferencesBase> _prefs;
    std::shared_ptr<ServiceClientBase> _serviceClient;
    std::shared_ptr<TrackHooks> _trackHooks;
    std::optional<std::string> _appVersion;
    bool _initializeForServer = false;
    std::atomic<bool> _hasCurrentId = false;
    std::optional<std::int64_t> _currentAppLoadId;
    std::optional<std::int64_t> _coldAppLoadId;
    std::int64_t _warmAppLoadIdCounter = 0;
};

/// The app-tracking-transparency calls of other platforms. Here it only keeps the time of the first cold start, and
/// traces its calls.
class TrackAppTransparencyProviderBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Track.TrackAppTransparencyProviderBase";

    virtual ~TrackAppTransparencyProviderBase() = default;

    virtual void LogConversionValue(TrackServiceBase& trackService, std::int32_t value) = 0;
    virtual void LogIosAppTrackingTransparencyConsent(TrackServiceBase& trackService,
                                                      const std::optional<std::string>& attAuthStatus,
                                                      const std::optional<std::string>& attSurface) = 0;
    virtual void LogIosAdNetworkAttributionRegistration(TrackServiceBase& trackService) = 0;
};

class TrackAppTransparencyProvider final : public TrackAppTransparencyProviderBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Track.TrackAppTransparencyProvider";

public:
    static constexpr std::string_view kInstallTimestampKey =
        "Qorva_QDK_Services_Track_install_app_load_timestamp_seconds";

    /// On a client, stores the time now unless a time is stored already.
    TrackAppTransparencyProvider(std::shared_ptr<PreferencesBase> prefs, bool initializeForServer);

    std::int64_t FirstColdStartInstallTimestamp() const { return _installTimestamp; }

    void LogConversionValue(TrackServiceBase& trackService, std::int32_t value) override;
    void LogIosAppTrackingTransparencyConsent(TrackServiceBase& trackService,
                                              const std::optional<std::string>& attAuthStatus,
                                              const std::optional<std::string>& attSurface) override;
    void LogIosAdNetworkAttributionRegistration(TrackServiceBase& trackService) override;

private:
    std::shared_ptr<PreferencesBase> _prefs;
    std::int64_t _installTimestamp = 0;
};

}  // namespace Qorva::Track
