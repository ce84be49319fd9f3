/*
 * Drives the attribution SDK through a replaceable wrapper. Events tracked before the session
 * starts wait in a queue; a successful start configures the SDK, replays the queue and sends a
 * device record. A tracked event is resolved to its token, mirrored to the track service if the
 * settings ask for it, and handed to the wrapper. The SDK's answers are matched to started events
 * by token and then raised again on process-wide events. The strategy must be owned by a
 * shared_ptr, because the SDK callbacks reach it through weak_from_this().
 */
#include "kit/metrics/acquisition/AdjustTrackerStrategy.h"

#include <array>

#include "base/process/Global.h"
#include "kit/foundation/conversion/StringUtil.h"
#include "kit/foundation/util/TimeUtil.h"
#include "kit/json/Json.h"
#include "kit/logger/Log.h"
#include "kit/platform/DeviceInformation.h"

namespace Qorva::UserAcquisition {

namespace {

using StrategyLog = Log<AdjustTrackerStrategy>;
namespace Keys = TrackerParameterKeys;

// Parameters that Mirror() leaves out of the dictionary it serializes. The SDK still receives them
// as callback parameters.
constexpr std::array kNotMirrored = {Keys::EventName, Keys::GameId, Keys::ClientDeviceTs, Keys::AppLoadId,
                                     Keys::SDKVersion};

// Events shared by the strategies of the process: a handler subscribed here isn't tied to one
// instance and outlives each of them.
struct ClassWide {
    base::Event<const std::string&> openDeepLinkUrl;
    AdjustTrackerStrategy::AdjustEventSuccessful success;
    AdjustTrackerStrategy::AdjustEventUnsuccessful failure;
    AdjustTrackerStrategy::AdjustAttributionChanged attribution;
};

ClassWide& Shared() {
    return base::Global<ClassWide>();
}

// The device record is tracked under a name of its own, while its token is stored under the
// predefined event's name. Without this translation TrackEvent() would miss the token wherever the
// two differ.
std::string LookupName(const std::string& eventName) {
    return eventName == Keys::AdjustDeviceTrackingEventName ? base::NameOf(TrackerEvent::AdjustDeviceTracking)
                                                            : eventName;
}

// An amount counts only together with a currency, and a negative one counts too: -4.99 with "USD"
// is revenue, while 4.99 without a currency is not, and that event goes out with no revenue at
// all.
bool HasRevenue(double revenue, const std::optional<std::string>& currencyCode) {
    return revenue != 0 && !IsNullOrEmpty(currencyCode);
}

std::optional<providers::AttributionLogLevel> ToSdk(TrackerLogLevel level) {
    const auto value = static_cast<std::int32_t>(level);
    // The cast below accepts whatever number it is given, so the range is checked first: 6 passes,
    // while 0 and 7 give nothing and make Initialize() throw. The levels are carried over by
    // number, so both enumerations must number them alike.
    if (value < 1 || value > 6) return std::nullopt;
    return static_cast<providers::AttributionLogLevel>(value);
}

std::optional<providers::AttributionEnvironment> ToSdk(TrackerEnvironment environment) {
    switch (environment) {
        case TrackerEnvironment::Sandbox: return providers::AttributionEnvironment::Sandbox;
        case TrackerEnvironment::Production: return providers::AttributionEnvironment::Production;
    }
    // Reached by a number cast to the enumeration that is neither of the two values above.
    return std::nullopt;
}

}  // namespace

// Null settings are replaced by default ones. These hold no app token, so such a strategy can be
// constructed and can queue events, but StartTrackingSession() refuses to start it.
AdjustTrackerStrategy::AdjustTrackerStrategy(std::shared_ptr<ExternalFacades::TrackServiceBase> trackService,
                                             std::shared_ptr<const AdjustSettings> settings,
                                             std::shared_ptr<AdjustWrapperBase> wrapper)
    : _adjustSettings(settings ? std::move(settings) : std::make_shared<AdjustSettings>()),
      _trackService(std::move(trackService)) {
    // Initialize() reads this copy and not the settings, which are held as const; its value at the
    // moment of the start decides.
    DisableAdjustSkAdNetwork = _adjustSettings->DisableAdjustSkAdNetwork;
    // The wrapper passed in wins over the one in the settings, and the real SDK is used only when
    // both are absent. A test can therefore replace the SDK by either route.
    _adjustWrapper = wrapper                                  ? std::move(wrapper)
                     : _adjustSettings->AdjustWrapperOverride ? _adjustSettings->AdjustWrapperOverride
                                                              : std::make_shared<AdjustWrapper>();
    StrategyLog::Trace(
        "AdjustTrackerStrategy instantiated with adjustSettings {0}, trackService {1}, adjustWrapper {2}.",
        _adjustSettings->ToString(), _trackService ? _trackService->ToString() : "", _adjustWrapper->ToString());
}

bool AdjustTrackerStrategy::StartTrackingSession(const SessionStartSettings& settings) {
    StrategyLog::Trace("Attempting to initialize Adjust.");
    if (!CheckNotDisposed()) return false;
    // Stored even when the session is already running: later event infos then carry the new QID,
    // although the SDK is not configured a second time.
    trackingSessionSettings = settings;
    if (trackingSessionStarted) {
        StrategyLog::Info("Adjust is already enabled.");
        return true;
    }
    // This check and the next one come before Initialize(), so a refused start makes no scene
    // object and keeps the queued events for another attempt. Initialize() also relies on this one
    // when it dereferences the token.
    if (IsNullOrEmpty(_adjustSettings->AppToken)) {
        StrategyLog::Error("Adjust failed to initialize: Invalid app token.");
        return false;
    }
    if (!HasRequiredTokens()) {
        StrategyLog::Error(
            "Adjust failed to initialize: Not all of the required events have had their tokens defined.");
        return false;
    }
    return Initialize(settings);
}

// Goes through all the events instead of stopping at the first gap, so one failed start logs each
// missing token.
bool AdjustTrackerStrategy::HasRequiredTokens() const {
    bool complete = true;
    // In the order of the events' numbers read as unsigned: the positive ones are the required ones.
    for (const auto& [event, name] : base::kEnumEntries<TrackerEvent>) {
        const auto value = static_cast<std::int32_t>(event);
        // Numbers 6 to 8 are required only with purchase verification. Event 3 is thus always
        // required, event 7 only when the switch is on, and an event numbered 0 or below never.
        const bool required = value > 0 && (value < 6 || value > 8 || _adjustSettings->UsingPurchaseVerification);
        if (!required || _adjustSettings->GetEventToken(name)) continue;
        StrategyLog::Error(
            "Required event \"{0}\" has not been given a specified token in the Adjust Settings instance.", name);
        complete = false;
    }
    return complete;
}

// The session counts as started only after the wrapper's calls have returned. An exception before
// that point leaves the queue untouched, and StartTrackingSession() can be called again.
bool AdjustTrackerStrategy::Initialize(const SessionStartSettings& settings) {
    // The object of a start that threw goes before the next one is made, so that a retry leaves one object behind.
    if (_adjustObject) engine::Destroy(_adjustObject);
    _adjustObject = _adjustWrapper->CreateAdjustSceneObject();
    // A level or environment that the SDK has no counterpart for is raised to the caller of StartTrackingSession, with
    // the scene object made and the session not started.
    const auto logLevel = ToSdk(settings.LogLevel);
    if (!logLevel)
        throw base::NotImplementedException(
            base::Format("The log level {0} is not implemented", static_cast<std::int32_t>(settings.LogLevel)));
    const auto environment = ToSdk(settings.Environment);
    if (!environment)
        throw base::NotImplementedException(
            base::Format("The environment {0} is not implemented", static_cast<std::int32_t>(settings.Environment)));

    // The SDK may keep the callbacks longer than the strategy lives. A weak reference doesn't
    // prolong that life, and an answer that arrives afterwards is dropped.
    const std::weak_ptr<AdjustTrackerStrategy> weak = weak_from_this();
    providers::AttributionConfig config{.appToken = *_adjustSettings->AppToken,
                                        .environment = *environment,
                                        .logLevel = *logLevel,
                                        .eventBuffering = _adjustSettings->EventBufferingEnabled,
                                        .sendInBackground = _adjustSettings->SendInBackground,
                                        .allowAdServicesInfoReading = _adjustSettings->AllowAdServicesInfoReading,
                                        .skAdNetworkHandling = !DisableAdjustSkAdNetwork};
    // The three lambdas have the same form: lock the strategy for the length of the call, or do
    // nothing if it is gone.
    config.onEventSuccess = [weak](const providers::AttributionEventSuccess& data) {
        if (const auto strategy = weak.lock()) strategy->HandleEventSuccess(data);
    };
    config.onEventFailure = [weak](const providers::AttributionEventFailure& data) {
        if (const auto strategy = weak.lock()) strategy->HandleEventFailure(data);
    };
    config.onAttributionChanged = [weak](const providers::AttributionData& data) {
        if (const auto strategy = weak.lock()) strategy->HandleAttributionChanged(data);
    };
    // A static function that uses no instance, so it needs no weak reference, and links are still
    // passed on after this strategy has gone.
    config.onDeferredDeepLink = &AdjustTrackerStrategy::HandleDeferredDeepLink;

    const auto& secret = *_adjustSettings;
    // The secret is given whole or not at all. An id of 1 with the parts 10, 20, 30 and 0 fails
    // the test because of the last part, so the SDK starts without a secret and the warning is
    // logged.
    if (secret.HasAppSecret())
        config.appSecret =
            providers::AttributionAppSecret{secret.SecretID, secret.Info1, secret.Info2, secret.Info3, secret.Info4};
    else
        StrategyLog::Warn(
            "Setting up Adjust in the UA SDK without an app secret is deprecated. Not having this means your game may "
            "not securely transmit correct install data. Ask the integration support team for more information.");

    // Session parameters are added before the SDK starts so that they are in place from its first
    // event. A missing QID is sent as an empty string.
    _adjustWrapper->AddSessionCallbackParameter(std::string(Keys::QID), settings.QID.value_or(""));
    // Without a track service there is no load id to ask for, and the smallest 64-bit number,
    // -9223372036854775808, is sent in its place.
    const std::int64_t appLoadId =
        _trackService ? _trackService->CurrentAppLoadId() : std::numeric_limits<std::int64_t>::min();
    _adjustWrapper->AddSessionCallbackParameter(std::string(Keys::AppLoadId), std::to_string(appLoadId));
    _adjustWrapper->Initialize(std::move(config));
    _adjustWrapper->SetEnabled(true);
    // Must be set before the replay below. While it is false, TrackEvent() puts an event back into
    // the queue, and the loop would never see the queue empty.
    trackingSessionStarted = true;
    StrategyLog::Debug("Adjust initialized successfully.");

    if (!_untrackedEventQueue.empty()) {
        StrategyLog::Debug("Tracking events in untracked event queue.");
        while (!_untrackedEventQueue.empty()) {
            // Events are replayed in the order they were queued. Each is taken out before it is
            // tracked, and the result is not looked at: one without a token is logged as an error
            // and dropped.
            const UAEventParams queued = std::move(_untrackedEventQueue.front());
            _untrackedEventQueue.pop_front();
            TrackEvent(queued.eventName, queued.currencyCode, queued.revenue, queued.transactionInfo,
                       queued.parameters);
        }
    }
    SendDeviceRecord();
    return trackingSessionStarted;
}

// Links the device's identifiers to the SDK's own id of the device in the track service. The event
// sent at the end gives the SDK something to confirm, and the confirmation carries that id.
void AdjustTrackerStrategy::SendDeviceRecord() {
    StrategyLog::Trace("Tracking Install/DAU stat for Adjust and qTrack.");
    std::string deviceId = DeviceInfo::DeviceUniqueIdentifier();
    std::string idType = "duid";
    // The advertising id is preferred, then the Android id, and the engine's device id remains
    // when both are unknown. The type always changes together with the id: with only the Android
    // id known, that id is sent with "aid".
    if (const auto advertising = DeviceInfo::GoogleAdvertisingId(); advertising != DeviceInfoConstants::UnknownValue) {
        deviceId = advertising;
        idType = "gpsadid";
    } else if (const auto androidId = DeviceInfo::AndroidId(); androidId != DeviceInfoConstants::UnknownValue) {
        deviceId = androidId;
        idType = "aid";
    }
    const std::string os = base::NameOf(DeviceInfo::Platform());
    const std::string osVersion = DeviceInfo::OperatingSystem();
    const std::string model = DeviceInfo::DeviceModel();

    // The association waits for the SDK's first confirmation, which brings its id of the device.
    const std::weak_ptr<AdjustTrackerStrategy> weak = weak_from_this();
    // Subscribed before the event below is tracked, because a wrapper may confirm it at once. The
    // confirmation of a replayed event serves just as well, since the token is not compared. The
    // subscription is dropped on the first one, so the association is logged once per start.
    _deviceAssociation = _onEventSuccess.Subscribe(
        [weak, deviceId, idType, os, osVersion, model](const providers::AttributionEventSuccess& data) {
            const auto strategy = weak.lock();
            if (!strategy) return;
            strategy->_deviceAssociation.Reset();
            // Read when the confirmation arrives, not when the record is sent, so it comes from
            // the latest StartTrackingSession() call.
            const std::string genus = strategy->trackingSessionSettings.GameBundleVersion.value_or("");
            StrategyLog::Trace(
                "[adjust_device_tracking qTrack call] key: {0}, value1: {1}, kingdom: {2}, phylum: {3}, class: {4}, "
                "family: {5}, genus: {6}, value4: {7}",
                Keys::AdjustDeviceTrackingEventName, deviceId, osVersion, os, model, idType, genus, data.adid);
            if (strategy->_trackService)
                strategy->_trackService->LogAssociate(std::string(Keys::AdjustDeviceTrackingEventName), deviceId,
                                                      osVersion, os, model, idType, genus, data.adid);
            StrategyLog::Trace("Successfully dispatched the adjust_device_tracking stat to qTrack.");
        });
    // With mirroring on, this event yields only a token record: it has no revenue and no
    // transaction, and its one parameter is among those in kNotMirrored.
    TrackEvent(std::string(Keys::AdjustDeviceTrackingEventName), std::nullopt, 0, std::nullopt,
               {{std::string(Keys::ClientDeviceTs), std::to_string(TimeUtil::CurrentTimestamp())}});
    StrategyLog::Trace("Successfully dispatched the adjust_device_tracking stat to Adjust.");
}

// True means that the event was queued or handed to the wrapper, not that it was delivered. The
// outcome arrives later through HandleEventSuccess() or HandleEventFailure().
bool AdjustTrackerStrategy::TrackEvent(const std::string& eventName, const std::optional<std::string>& currencyCode,
                                       double revenue, const std::optional<TransactionInfo>& transactionInfo,
                                       const Parameters& parameters) {
    if (!CheckNotDisposed() || !Preconditions::NotNullOrEmpty(eventName, "eventName")) return false;
    if (!trackingSessionStarted) {
        StrategyLog::Debug(
            "StartTrackingSession has not been called yet. Keeping {0} in a queue for sending when "
            "StartTrackingSession has been called.",
            eventName);
        if (std::cmp_greater(_untrackedEventQueue.size(), _adjustSettings->MaxEventQueueSize)) {
            StrategyLog::Error(
                "Failed to queue up event {0} because we hit the max number of events to keep in memory. Please "
                "change your AdjustSettings to store more.",
                eventName);
            return false;
        }
        // The token is not looked up yet, so an event without one is accepted here and fails only
        // when it is replayed.
        _untrackedEventQueue.push_back({eventName, currencyCode, revenue, transactionInfo, parameters});
        return true;
    }
    const Token token = _adjustSettings->GetEventToken(LookupName(eventName));
    // Mirrored once, as it reaches the SDK. Mirroring every call, also one that only queues the event, would send
    // the records of a queued event twice, when it is queued and again when it is replayed at the start.
    if (_adjustSettings->EnableQTrackAdjustEvents)
        Mirror(eventName, token, currencyCode, revenue, transactionInfo, parameters);
    if (!token) {
        StrategyLog::Error("TrackCustomEvent call failed, no token defined for event \"{0}\".", eventName);
        return false;
    }
    const UATrackEventInfo started(eventName, trackingSessionSettings.QID, std::nullopt, false, std::nullopt);
    OnTrackEventStarted.Raise(*this, started);
    if (!_eventTokens.Find(*token)) _eventTokens.Set(*token, {});
    // The SDK's answer names only the token, so the ids of started events wait here in order of
    // dispatch. If A and B are tracked with the same token, the first answer ends A and the second
    // ends B. The id is stored before the wrapper is called, as the answer may come during that
    // call.
    _eventTokens.Find(*token)->push_back(started.guid);
    StrategyLog::Trace("Tracking {0} with {1}", eventName, ClassName());

    providers::AttributionEvent event{.eventToken = *token};
    event.callbackParameters.emplace_back(Keys::EventName, eventName);
    if (HasRevenue(revenue, currencyCode)) event.revenue = {revenue, *currencyCode};
    // A transaction without an id still adds the key, with an empty value.
    if (transactionInfo)
        event.callbackParameters.emplace_back(Keys::TransactionId, transactionInfo->TransactionId.value_or(""));
    // Appended without looking for duplicates: a caller's key that equals one added above becomes
    // a second entry.
    event.callbackParameters.insert(event.callbackParameters.end(), parameters.begin(), parameters.end());
    _adjustWrapper->TrackEvent(std::move(event));
    StrategyLog::Debug("Successfully dispatched event tracking for {0} to Adjust.", eventName);
    return true;
}

// Splits one event into as many as three records: its token, its revenue if it has any, and its
// callback parameters if any are left. They share the event name and the install time.
void AdjustTrackerStrategy::Mirror(const std::string& eventName, const Token& token,
                                   const std::optional<std::string>& currencyCode, double revenue,
                                   const std::optional<TransactionInfo>& transactionInfo,
                                   const Parameters& parameters) {
    if (!token) {
        StrategyLog::Error("QTrackAdjustEvents call failed, no token defined for event \"{0}\".", eventName);
        return;
    }
    if (!_trackService) return;
    ExternalFacades::QTrackAdjustEventToken tokenRecord;
    tokenRecord.AdjustEventName = eventName;
    tokenRecord.AdjustEventToken = token;
    tokenRecord.AppInstallTs = AppInstallTimeOptional;
    _trackService->LogEvent(tokenRecord);

    // The same rule as for the SDK, so both sides agree on whether an event had revenue.
    if (HasRevenue(revenue, currencyCode)) {
        ExternalFacades::QTrackAdjustEventRevenue revenueRecord;
        revenueRecord.AdjustEventName = eventName;
        revenueRecord.CurrencyCode = currencyCode;
        revenueRecord.RevenueAmount = revenue;
        revenueRecord.AppInstallTs = AppInstallTimeOptional;
        _trackService->LogEvent(revenueRecord);
    }

    ExternalFacades::QTrackAdjustEventCallbackParameter callbackRecord;
    callbackRecord.AdjustEventName = eventName;
    callbackRecord.AppInstallTs = AppInstallTimeOptional;
    if (transactionInfo) {
        callbackRecord.CallbackKey = std::string(Keys::TransactionId);
        callbackRecord.CallbackValue = transactionInfo->TransactionId;
    }
    base::Dictionary own;
    for (const auto& [key, value] : parameters)
        if (std::ranges::find(kNotMirrored, key) == kNotMirrored.end()) own.Set(key, value);
    if (own.size() > 0) callbackRecord.CallbackDictionary = Json::Serialize(own);
    // A record with neither value nor dictionary is not logged. A transaction without an id sets
    // only the key, which is not enough by itself.
    if (callbackRecord.CallbackValue || callbackRecord.CallbackDictionary) _trackService->LogEvent(callbackRecord);
    StrategyLog::Debug("Successfully dispatched event tracking for {0} to QTrack.", eventName);
}

// Also true for a predefined event and for a name stored without a token, so it does not promise
// that TrackEvent() will accept the event.
bool AdjustTrackerStrategy::HasCustomEventDefinition(const std::optional<std::string>& eventName) const {
    return !IsDisposed() && eventName && _adjustSettings->HasEventDefinition(*eventName);
}

// Can be called before the start as well, but Initialize() then adds the same key again with the
// track service's current value.
void AdjustTrackerStrategy::UpdateAppLoadId(std::int64_t appLoadId) {
    if (IsDisposed() || !_adjustWrapper) return;
    _adjustWrapper->AddSessionCallbackParameter(std::string(Keys::AppLoadId), std::to_string(appLoadId));
}

// The instance's own subscribers come first, among them the waiting device association, then the
// started event is ended, then the process-wide handlers run. Null data is replaced by a
// placeholder token under which no started event is filed, so handlers always get a filled record.
void AdjustTrackerStrategy::HandleEventSuccess(const std::optional<providers::AttributionEventSuccess>& data) {
    const providers::AttributionEventSuccess known =
        data ? *data
             : providers::AttributionEventSuccess{"Unknown success message. AdjustEventSuccess passed as null.",
                                                  "UnknownToken. AdjustEventSuccess passed as null.", ""};
    StrategyLog::Trace("Tracking for event with token \"{0}\" succeeded.", known.eventToken);
    _onEventSuccess.Raise(known);
    EndTrackerEvent(known.eventToken, known.message, true);
    AdjustTracker::RaiseAdjustEventSuccess(known);
}

void AdjustTrackerStrategy::HandleEventFailure(const std::optional<providers::AttributionEventFailure>& data) {
    const providers::AttributionEventFailure known =
        data ? *data
             : providers::AttributionEventFailure{"Unknown error message. AdjustEventFailure passed as null.",
                                                  "UnknownToken. AdjustEventFailure passed as null.", "", false};
    // Only the message text tells a repeated unique event from other failures, and the search is
    // case-sensitive. The match just lowers the log level: the event still ends as failed and the
    // handlers are still called.
    if (known.message.find("unique") != std::string::npos)
        StrategyLog::Info("Tracking for event \"{0}\" failed because it is unique and has already been tracked.",
                          known.eventToken);
    else
        StrategyLog::Warn("Tracking for event with token \"{0}\" failed: {1}", known.eventToken, known.message);
    _onEventFailure.Raise(known);
    EndTrackerEvent(known.eventToken, known.message, false);
    AdjustTracker::RaiseAdjustEventFailure(known);
}

// An attribution change belongs to no tracked event, so nothing is ended here.
void AdjustTrackerStrategy::HandleAttributionChanged(const providers::AttributionData& data) {
    StrategyLog::Trace("Attribution changed.");
    _onAttributionChange.Raise(data);
    AdjustTracker::RaiseAdjustAttributionChanged(data);
}

void AdjustTrackerStrategy::HandleDeferredDeepLink(const std::string& url) {
    if (url.empty()) {
        StrategyLog::Trace("Deep link URL is empty");
        return;
    }
    Shared().openDeepLinkUrl.Raise(url);
}

const base::Event<const std::string&>& AdjustTrackerStrategy::OpenDeepLinkUrl() {
    return Shared().openDeepLinkUrl;
}

void AdjustTrackerStrategy::EndTrackerEvent(const std::string& token, const std::string& message, bool success) {
    if (!OnTrackEventEnded.HasHandlers()) return;
    auto* queue = _eventTokens.Find(token);
    if (!queue) {
        StrategyLog::Info("No event could be found for the eventToken {0} in the eventToken dictionary.", token);
        return;
    }
    // Not expected: TrackEvent() fills a queue right after creating it, and the queue is removed
    // below together with its last id.
    if (queue->empty()) {
        StrategyLog::Error("The queue associated with the eventToken {0} was empty.", token);
        return;
    }
    // The event's name is left absent, since the answer brings only the token; the id at the front
    // ties this info to the one raised at the start. It is built before the pop, which destroys
    // that id.
    const UATrackEventInfo ended(std::nullopt, trackingSessionSettings.QID, queue->front(), success, message);
    queue->pop_front();
    if (queue->empty()) _eventTokens.Remove(token);
    // Raised last, because a handler may track another event and so change the map. The queue
    // pointer must not be used here, as Remove() may have ended what it points to.
    OnTrackEventEnded.Raise(*this, ended);
}

void AdjustTrackerStrategy::OnDispose() {
    _deviceAssociation.Reset();
    if (!_adjustObject) return;
    StrategyLog::Trace("Attempting to tear down Adjust.");
    engine::Destroy(_adjustObject);
    // Clearing the handle makes a second call stop at the check above instead of destroying the
    // object again.
    _adjustObject = {};
    StrategyLog::Debug("Adjust tear down successful.");
    trackingSessionStarted = false;
}

// The options are converted before the base class is constructed, so the conversion must use
// nothing but its argument. The null wrapper leads to the real SDK, because the converted settings
// name no override.
AdjustTracker::AdjustTracker(const AdjustOptions& options)
    : AdjustTrackerStrategy(options.TrackService(), ConvertOptionsToSettings(options), nullptr) {}

std::shared_ptr<AdjustSettings> AdjustTracker::ConvertOptionsToSettings(const AdjustOptions& options) {
    // What the options don't offer keeps the builder's defaults: the secret's id and parts stay 0,
    // so Initialize() starts without a secret and logs the warning, and the queue setting stays
    // 500.
    AdjustSettings::Builder builder(options.AppToken());
    builder.EventBufferingEnabled = options.EventBufferingEnabled;
    builder.UsingPurchaseVerification = options.UsingPurchaseVerification;
    builder.SendInBackground = options.SendInBackground;
    // Copying an absent token still stores the event's name. HasEventDefinition() is then true for
    // it, while HasRequiredTokens() still reports the token as missing.
    builder.AppOpenToken(options.AppOpenToken());
    builder.RegistrationToken(options.RegistrationToken());
    builder.FTUECompleteToken(options.FTUECompleteToken());
    builder.PurchaseToken(options.PurchaseToken());
    builder.AdjustDeviceTrackingToken(options.AdjustDeviceTrackingToken());
    builder.GameUpdatedToken(options.GameUpdatedToken());
    builder.TutorialCompleteToken(options.TutorialCompleteToken());
    builder.LeveledUpToken(options.LeveledUpToken());
    return builder.Build();
}

const AdjustTrackerStrategy::AdjustEventSuccessful& AdjustTracker::ClassWideEventSuccess() {
    return Shared().success;
}

const AdjustTrackerStrategy::AdjustEventUnsuccessful& AdjustTracker::ClassWideEventFailure() {
    return Shared().failure;
}

const AdjustTrackerStrategy::AdjustAttributionChanged& AdjustTracker::ClassWideAttributionChange() {
    return Shared().attribution;
}

// Called from the base class's handlers, so the answers to a plain AdjustTrackerStrategy are heard
// here as well.
void AdjustTracker::RaiseAdjustEventSuccess(const providers::AttributionEventSuccess& data) {
    Shared().success.Raise(data);
}

void AdjustTracker::RaiseAdjustEventFailure(const providers::AttributionEventFailure& data) {
    Shared().failure.Raise(data);
}

void AdjustTracker::RaiseAdjustAttributionChanged(const providers::AttributionData& data) {
    Shared().attribution.Raise(data);
}

// The object has to survive scene changes because the SDK delivers its callbacks through it. The
// strategy that asked for it destroys it, on disposal or before a new start.
engine::Handle<engine::GameObject> AdjustWrapper::CreateAdjustSceneObject() {
    engine::GameObject& object = engine::GameObject::Create(std::string(AdjustTrackerStrategy::AdjustObjectName));
    object.KeepAcrossLoads();
    return object;
}

// The SDK is one shared instance, so two strategies with this wrapper configure and feed the same
// one.
void AdjustWrapper::Initialize(providers::AttributionConfig config) {
    providers::AttributionSdk::Shared().Start(std::move(config));
}

void AdjustWrapper::AddSessionCallbackParameter(const std::string& key, const std::string& value) {
    providers::AttributionSdk::Shared().AddSessionCallbackParameter(key, value);
}

void AdjustWrapper::SetEnabled(bool enabled) {
    providers::AttributionSdk::Shared().SetEnabled(enabled);
}

void AdjustWrapper::TrackEvent(providers::AttributionEvent event) {
    providers::AttributionSdk::Shared().TrackEvent(std::move(event));
}

// Makes a real scene object, so that the strategy's teardown has something to destroy, but doesn't
// keep it across scene loads.
engine::Handle<engine::GameObject> MockAdjustWrapper::CreateAdjustSceneObject() {
    TestAdjustAwake = true;
    return engine::GameObject::Create("MockAdjustWrapper");
}

void MockAdjustWrapper::Initialize(providers::AttributionConfig config) {
    // Kept so that the Fire functions can call the strategy's own callbacks, as the SDK would.
    TestAdjustConfig = std::move(config);
    TestAdjustStarted = true;
}

void MockAdjustWrapper::FireEventSuccessDelegate(const providers::AttributionEventSuccess& data) const {
    // Does nothing before Initialize() has stored a config, or when the config came without this
    // callback.
    if (TestAdjustConfig && TestAdjustConfig->onEventSuccess) TestAdjustConfig->onEventSuccess(data);
}

void MockAdjustWrapper::FireEventFailureDelegate(const providers::AttributionEventFailure& data) const {
    if (TestAdjustConfig && TestAdjustConfig->onEventFailure) TestAdjustConfig->onEventFailure(data);
}

void MockAdjustWrapper::FireAttributionChangedDelegate(const providers::AttributionData& data) const {
    if (TestAdjustConfig && TestAdjustConfig->onAttributionChanged) TestAdjustConfig->onAttributionChanged(data);
}

}  // namespace Qorva::UserAcquisition
