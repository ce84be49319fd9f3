/*
 * Makes the random ids that mark a run of the app, stores them in the preferences and announces
 * them. A cold id is made on the first request and a warm id on each refresh; both paths set the
 * id in memory first, then give its server form to the service client, send events and raise a
 * hook. The stored warm id doubles as a mark for "not yet confirmed": a refresh writes it and
 * ConfirmWarmId() removes it once its events were accepted. A second, independent class keeps the
 * time of the first start.
 */
#include "kit/services/track/AppLoadIdProvider.h"

#include <limits>

#include "base/values/Guid.h"
#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/foundation/util/TimeUtil.h"
#include "kit/logger/Log.h"
#include "kit/services/common/results/ServiceUtils.h"
#include "kit/services/track/StartupEvents.h"

namespace Qorva::Track {
namespace {

using ProviderLog = Qorva::Log<TrackAppLoadIdProvider>;
// This value has its lowest bit clear, so only even ids can meet it; both functions below step
// over it by 2, which keeps the id even.
constexpr std::int64_t kSmallest = std::numeric_limits<std::int64_t>::min();

}  // namespace

namespace TrackUtils {

// The lowest bit tells the two kinds apart: a random 6 becomes 7 for a client, a random 7 becomes
// 6 for a server.
std::int64_t GenerateAppLoadId(bool generateForServer) {
    // Bytes 8 to 15 of a random id stand in its text as they lie in memory; read them as a little-endian number.
    const std::string hex = base::Guid::New().ToString("N");
    std::uint64_t bits = 0;
    // Byte i takes characters 2i and 2i+1 of the 32 digits, so these are characters 16 to 31.
    // Going down from byte 15 leaves byte 8 lowest: the bytes 01 00 00 00 00 00 00 80 give
    // 0x8000000000000001.
    for (int i = 15; i >= 8; --i)
        bits = (bits << 8) | static_cast<std::uint64_t>(std::stoul(hex.substr(2 * i, 2), nullptr, 16));
    auto id = static_cast<std::int64_t>(generateForServer ? bits & ~std::uint64_t{1} : bits | 1);
    return id == kSmallest ? id + 2 : id;
}

// A client's 7 becomes 6, and an id that is already even stays as it is. The smallest value plus 1
// would clear to the smallest value itself, and so becomes the smallest plus 2.
std::int64_t ServerLoadId(std::int64_t appLoadId) {
    const std::int64_t cleared = appLoadId & ~std::int64_t{1};
    return cleared == kSmallest ? cleared + 2 : cleared;
}

}  // namespace TrackUtils

TrackAppLoadIdProvider::TrackAppLoadIdProvider(std::shared_ptr<PreferencesBase> prefs,
                                               std::shared_ptr<ServiceClientBase> serviceClient,
                                               std::shared_ptr<TrackHooks> trackHooks,
                                               std::optional<std::string> appVersion, bool initializeForServer) {
    MultiPreconditions checks;
    checks.NotNull(prefs, "prefs");
    checks.NotNull(serviceClient, "serviceClient");
    checks.NotNull(trackHooks, "trackHooks");
    // Leaves every member at its default. The members are filled together or not at all, so a null
    // _prefs is enough to tell the later calls that construction failed.
    if (!checks.IsSuccessful()) return;
    _prefs = std::move(prefs);
    _serviceClient = std::move(serviceClient);
    _trackHooks = std::move(trackHooks);
    _appVersion = std::move(appVersion);
    _initializeForServer = initializeForServer;
}

std::optional<std::int64_t> TrackAppLoadIdProvider::CurrentAppLoadId(TrackServiceBase& trackService) {
    // A quick look without the lock. Two threads may both find no id; InitializeAppLoadId() looks
    // again under the lock, so one of them makes it and the other gets the same one.
    if (!_hasCurrentId) InitializeAppLoadId(trackService, "CurrentAppLoadId", false);
    const std::lock_guard lock(_lock);
    return _currentAppLoadId;
}

std::optional<std::int64_t> TrackAppLoadIdProvider::ColdAppLoadId(TrackServiceBase& trackService) {
    if (!_hasCurrentId) InitializeAppLoadId(trackService, "ColdAppLoadId", false);
    const std::lock_guard lock(_lock);
    return _coldAppLoadId;
}

std::int64_t TrackAppLoadIdProvider::WarmAppLoadIdCounter() const {
    const std::lock_guard lock(_lock);
    return _warmAppLoadIdCounter;
}

std::optional<std::int64_t> TrackAppLoadIdProvider::InitializeAppLoadId(TrackServiceBase& trackService,
                                                                        std::string_view action,
                                                                        bool analyticsTriggered) {
    const std::lock_guard lock(_lock);
    // Also ends the nested call that comes when sending the start-up events asks for the id again
    // on this thread.
    if (_coldAppLoadId) return _coldAppLoadId;
    try {
        MakeColdId(trackService, action, analyticsTriggered);
    } catch (...) {
        ProviderLog::Error(std::current_exception(), "InternalInitializeAppLoadId() failed");
    }
    // Read from the member and not from MakeColdId(), so an id that was set before a failure is
    // still returned.
    return _coldAppLoadId;
}

std::int64_t TrackAppLoadIdProvider::MakeColdId(TrackServiceBase& trackService, std::string_view action,
                                                bool analyticsTriggered) {
    ProviderLog::Trace("TrackAppLoadIdProvider: InternalInitializeAppLoadId called.");
    const std::int64_t id = TrackUtils::GenerateAppLoadId(_initializeForServer);
    _coldAppLoadId = _currentAppLoadId = id;
    _hasCurrentId = true;
    if (!_prefs) throw base::InvalidOperationException("The provider has no stored settings.");

    // Read before the new id overwrites it. On a first start there is none, and the new id stands
    // in for it.
    const std::int64_t previous = _prefs->HasKey(kColdAppLoadIdKey) ? _prefs->GetLong(kColdAppLoadIdKey) : id;
    _prefs->SetLong(kColdAppLoadIdKey, id);
    const std::int64_t counter = _prefs->GetLong(kColdAppLoadIdCountKey) + 1;
    _prefs->SetLong(kColdAppLoadIdCountKey, counter);
    _warmAppLoadIdCounter = 0;
    const std::int64_t server = TrackUtils::ServerLoadId(id);
    // Before the events go out, so that requests made for them already carry the new id.
    _serviceClient->SetQtkAppLoadId(server);

    TrackColdAppLoadIdMetadata(trackService, previous, server, action, analyticsTriggered);
    // A warm id left by an earlier run belongs to that run. If it stayed, the first refresh of
    // this run would count it as unconfirmed.
    if (_prefs->HasKey(kWarmAppLoadIdKey)) _prefs->DeleteKey(kWarmAppLoadIdKey);
    _prefs->Save();
    _trackHooks->RaiseAppLoadIdInitialized(id);
    return id;
}

// The time goes first because it has no "%" of its own, so a value that contains one can still be
// split: 5 and "a%b" give "5%a%b", which ParsePref() turns back into "5" and "a%b".
std::string TrackAppLoadIdProvider::CombineWithTimeStamp(std::string_view value, std::int64_t timeStamp) {
    return std::to_string(timeStamp) + "%" + std::string(value);
}

std::vector<std::string> TrackAppLoadIdProvider::ParsePref(std::string_view prefWithTimeStamp) {
    const auto percent = prefWithTimeStamp.find('%');
    if (percent == std::string_view::npos) return {std::string(prefWithTimeStamp)};
    return {std::string(prefWithTimeStamp.substr(0, percent)), std::string(prefWithTimeStamp.substr(percent + 1))};
}

// Unlike initialisation, a failure gives no id, even if the warm id was already put in force
// before it.
std::optional<std::int64_t> TrackAppLoadIdProvider::RefreshAppLoadId(TrackServiceBase& trackService,
                                                                     std::string_view action, bool analyticsTriggered) {
    const std::lock_guard lock(_lock);
    try {
        return MakeWarmId(trackService, action, analyticsTriggered);
    } catch (...) {
        ProviderLog::Error(std::current_exception(), "RefreshAppLoadId() failed");
        return std::nullopt;
    }
}

std::int64_t TrackAppLoadIdProvider::MakeWarmId(TrackServiceBase& trackService, std::string_view action,
                                                bool analyticsTriggered) {
    ProviderLog::Trace("TrackAppLoadIdProvider: RefreshAppLoadId called.");
    // A refresh can come before anything asked for an id. The cold id and its events then go
    // first. Initialisation swallows its errors, hence the check that follows.
    if (!_coldAppLoadId) InitializeAppLoadId(trackService, "OnRefreshAppLoadId", analyticsTriggered);
    if (!_prefs || !_coldAppLoadId) throw base::InvalidOperationException("The provider has no cold id.");
    // The key is still there when the events of the previous refresh were not confirmed; that is
    // counted before the new id takes its place.
    if (_prefs->HasKey(kWarmAppLoadIdKey))
        ServiceUtils::IgnoreErrors(trackService.LogCount({.counter = "warm_app_load_id", .value = *_coldAppLoadId}));

    const std::int64_t warm = TrackUtils::GenerateAppLoadId(_initializeForServer);
    _currentAppLoadId = warm;
    const std::int64_t server = TrackUtils::ServerLoadId(warm);
    _serviceClient->SetQtkAppLoadId(server);
    // Has to be stored before the events are sent: the send may end at once, and ConfirmWarmId()
    // would then find no matching id and leave the key behind for good.
    _prefs->SetLong(kWarmAppLoadIdKey, warm);
    ++_warmAppLoadIdCounter;

    auto events = WarmStartEvents(*_coldAppLoadId, action, analyticsTriggered, server, _warmAppLoadIdCounter);
    std::erase(events, nullptr);
    // The callback holds the provider weakly, so a pending send does not keep it alive, and keeps
    // its own copy of the id, since a later refresh may have replaced the current one.
    trackService.LogEvents(std::move(events))
        .OnDone([weak = weak_from_this(), warm](const base::Task<LogEventsOutcome>& sent) {
            const auto self = weak.lock();
            if (self && sent.IsSucceeded() && sent.Result().IsSuccessful()) self->ConfirmWarmId(warm);
        });
    _prefs->Save();
    _trackHooks->RaiseAppLoadIdRefreshed(warm);
    return warm;
}

void TrackAppLoadIdProvider::ConfirmWarmId(std::int64_t warmId) {
    const std::lock_guard lock(_lock);
    // A late answer must not confirm a newer id: if A was refreshed to B before A's events were
    // accepted, the key holds B and stays.
    if (_prefs->GetLong(kWarmAppLoadIdKey, 0) != warmId) return;
    _prefs->DeleteKey(kWarmAppLoadIdKey);
    _prefs->Save();
}

TrackAppTransparencyProvider::TrackAppTransparencyProvider(std::shared_ptr<PreferencesBase> prefs,
                                                           bool initializeForServer)
    : _prefs(std::move(prefs)) {
    MultiPreconditions checks;
    checks.NotNull(_prefs, "prefs");
    // On a server the constructor ends here and the install time stays 0.
    checks.False(initializeForServer, "initializeForServer");
    if (!checks.IsSuccessful()) return;
    try {
        const std::int64_t now = TimeUtil::CurrentTimestamp();
        if (_prefs->HasKey(kInstallTimestampKey)) {
            _installTimestamp = _prefs->GetLong(kInstallTimestampKey, now);
        } else {
            _prefs->SetLong(kInstallTimestampKey, now);
            _prefs->Save();
            // Set after the save, so the time stays 0 if storing it throws.
            _installTimestamp = now;
        }
    } catch (...) {
        Qorva::Log<TrackAppTransparencyProvider>::Error(std::current_exception(), "InitializeAppTransparency() failed");
    }
}

void TrackAppTransparencyProvider::LogConversionValue(TrackServiceBase&, std::int32_t) {
    Qorva::Log<TrackAppTransparencyProvider>::Trace("BTS LogConversionValue called");
}

void TrackAppTransparencyProvider::LogIosAppTrackingTransparencyConsent(TrackServiceBase&,
                                                                        const std::optional<std::string>& status,
                                                                        const std::optional<std::string>& surface) {
    Qorva::Log<TrackAppTransparencyProvider>::Trace("LogIosAppTrackingTransparencyConsent({0}, {1}) called", status,
                                                    surface);
}

void TrackAppTransparencyProvider::LogIosAdNetworkAttributionRegistration(TrackServiceBase&) {
    Qorva::Log<TrackAppTransparencyProvider>::Trace("LogIosAdNetworkAttributionRegistration called");
}

}  // namespace Qorva::Track
