/*
 * Fans user-acquisition events out to a list of attribution strategies, behind a process-wide
 * facade that holds at most one tracker. An event call on Tracker fetches the held UATracker,
 * which packs the event into an EventReport; Report logs around Dispatch, and Dispatch offers the
 * event to the strategies and combines their answers. The strategies' own started and ended events
 * come back through subscriptions made when the session starts. Initialize has to succeed before
 * event calls can get through, and TearDown has to run before a second Initialize is accepted.
 */
#include "kit/metrics/acquisition/UATracker.h"

#include "base/process/Global.h"
#include "base/text/Format.h"
#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/foundation/conversion/StringUtil.h"
#include "kit/foundation/preferences/EnginePreferences.h"
#include "kit/logger/Log.h"
#include "kit/platform/DeviceInformation.h"

namespace Qorva::UserAcquisition {

namespace {

using TrackerLog = Log<UATracker>;
using FacadeLog = Log<Tracker>;

constexpr std::string_view kNoEventName = "TrackCustomEvent call failed. Please provide a valid event name.";

Parameters VersionParameter() {
    return {{std::string(TrackerParameterKeys::SDKVersion), std::string(kPackageVersion)}};
}

}  // namespace

// Nothing is subscribed or started before StartTrackingSession. The preferences may be null, in
// which case the bundle version is kept in EnginePreferences.
UATracker::UATracker(std::shared_ptr<PreferencesBase> preferences, bool checkGameUpdated,
                     std::shared_ptr<SKAdConversionValueAdapterBase> conversionValueAdapter,
                     const StrategyArray& strategies)
    : _preferences(std::move(preferences)),
      _skAdConversionValueAdapter(std::move(conversionValueAdapter)),
      _checkGameUpdated(checkGameUpdated) {
    TrackerLog::Trace("Creating UATracker.");
    for (const auto& strategy : strategies) {
        // Null entries are left out here because the later loops call through each pointer without
        // a check.
        if (strategy)
            _strategies.push_back(strategy);
        else
            TrackerLog::Warn("Tracker {0} is null - skipping.", "");
    }
}

// Returns nothing, so a refusal shows only in the settings: they are stored after both checks, and
// Tracker::Start reads them to learn whether the session began. AppOpen and the version check wait
// until the loop has started the strategies that are to receive their events.
void UATracker::StartTrackingSession(const SessionStartSettings& settings) {
    if (!CheckNotDisposed()) return;
    if (!Preconditions::True(settings.GameBundleVersion.has_value(),
                             "settings and settings.GameBundleVersion cannot be null."))
        return;
    _sessionStartSettings = settings;
    // A repeated start must not leave earlier subscriptions beside the new ones, or one strategy
    // event would be forwarded twice.
    _chained.clear();
    for (const auto& strategy : _strategies) {
        // Builds a handler that raises a strategy's event again on one of the tracker's own. It
        // holds this and a reference to that member event, so a subscription must not outlive the
        // tracker.
        const auto forward = [this](const base::Event<const TrackerStrategyBase&, const UATrackEventInfo&>& event) {
            return [this, &event](const TrackerStrategyBase& sender, const UATrackEventInfo& info) {
                if (CheckNotDisposed()) event.Raise(sender, info);
            };
        };
        // Subscribed before the strategy starts, so that an event raised during its start is
        // forwarded as well.
        _chained.emplace_back(strategy->OnTrackEventStarted.Subscribe(forward(_started)),
                              strategy->OnTrackEventEnded.Subscribe(forward(_ended)));
        strategy->StartTrackingSession(settings);
    }
    Dispatch(base::NameOf(TrackerEvent::AppOpen), std::nullopt, 0, std::nullopt, VersionParameter());
    if (_checkGameUpdated) CheckGameUpdated();
}

// With 1.3 stored and 1.4 running, GameUpdated is reported and 1.4 is stored, whether or not the
// strategies accepted the report. With nothing stored, 1.4 is stored without a report, since there
// is no earlier version to have updated from. With 1.4 on both sides nothing is written.
void UATracker::CheckGameUpdated() {
    const std::string current = _sessionStartSettings->GameBundleVersion.value_or("");
    // The session check lets an empty version through, as it only asks for a value to be present.
    // Stopping here also keeps the stored version from being overwritten with empty text.
    if (current.empty()) {
        TrackerLog::Warn(
            "GameBundleVersion is not specified in the sessionStartSettings. A manual game updated tracking "
            "implementation will be necessary.");
        return;
    }
    const std::string stored = ReadBundleVersion();
    if (stored == current) {
        TrackerLog::Debug("Game has not updated.");
        return;
    }
    if (!stored.empty()) {
        TrackerLog::Debug("Game updated to new version: {0}.", current);
        OnGameUpdated();
    }
    WriteBundleVersion(current);
}

// Has to choose the same store as WriteBundleVersion, or the version written at one start would
// not be found at the next.
std::string UATracker::ReadBundleVersion() const {
    if (_preferences) return _preferences->GetString(BundleVersionKey);
    return EnginePreferences().GetString(BundleVersionKey);
}

void UATracker::WriteBundleVersion(const std::string& version) {
    if (_preferences)
        _preferences->SetString(BundleVersionKey, version);
    else
        EnginePreferences().SetString(BundleVersionKey, version);
}

// Returns true only if no strategy refused the event. With no strategies the result is therefore
// true, although nobody received it.
bool UATracker::Dispatch(std::string_view eventName, const std::optional<std::string>& currencyCode, double revenue,
                         const std::optional<TransactionInfo>& transactionInfo, const Parameters& parameters) {
    if (!CheckNotDisposed()) return false;
    if (eventName.empty()) {
        TrackerLog::Error(kNoEventName);
        return false;
    }
    bool accepted = true;
    // TrackEvent stands left of && so that it runs even after a refusal. If the first of two
    // strategies returns false, the second is still called, and its true leaves accepted false.
    // With the operands swapped, the second would not get the event.
    for (const auto& strategy : _strategies)
        accepted = strategy->TrackEvent(std::string(eventName), currencyCode, revenue, transactionInfo, parameters) &&
                   accepted;
    return accepted;
}

// Common path of the event methods. The attempt is logged before the strategies are called and the
// outcome after, while a disposed tracker logs no attempt at all.
bool UATracker::Report(const EventReport& report) {
    if (!CheckNotDisposed()) return false;
    TrackerLog::Trace(report.attempt);
    if (!Dispatch(report.eventName, report.currencyCode, report.revenue, report.transactionInfo, report.parameters)) {
        TrackerLog::Error(report.failure);
        return false;
    }
    TrackerLog::Trace(report.success);
    return true;
}

bool UATracker::OnApplicationPaused() {
    if (!CheckNotDisposed()) return false;
    for (const auto& strategy : _strategies) strategy->OnApplicationPaused();
    TrackerLog::Trace("OnApplicationPaused call successful.");
    return true;
}

// A resume counts as another app open. The strategies are resumed first, so AppOpen reaches them
// after their own resume handling. Its result is not read: the method returns true even when a
// strategy refuses AppOpen.
bool UATracker::OnApplicationResumed() {
    if (!CheckNotDisposed()) return false;
    for (const auto& strategy : _strategies) strategy->OnApplicationResumed();
    Dispatch(base::NameOf(TrackerEvent::AppOpen), std::nullopt, 0, std::nullopt, VersionParameter());
    TrackerLog::Trace("OnApplicationResumed call successful.");
    return true;
}

bool UATracker::OnFTUECompleted() {
    return Report({.attempt = "Attempting to track FTUE completion.",
                   .success = "OnFTUECompleted call successful.",
                   .failure = "OnFTUECompleted failed.",
                   .eventName = base::NameOf(TrackerEvent::FTUEComplete)});
}

bool UATracker::OnRegistration(Snid snid) {
    const std::string network = base::NameOf(snid);
    return Report({.attempt = base::Format("Attempting to track registration for {0}.", network),
                   .success = "OnRegistration call successful.",
                   .failure = "OnRegistration call failed.",
                   .eventName = base::NameOf(TrackerEvent::Registration),
                   .parameters = {{std::string(TrackerParameterKeys::RegistrationMethod), network}}});
}

bool UATracker::OnLeveledUp(const std::string& level) {
    return Report({.attempt = base::Format("Attempting to track level up to {0}", level),
                   .success = "OnLeveledUp call successful.",
                   .failure = "OnLeveledUp call failed.",
                   .eventName = base::NameOf(TrackerEvent::LeveledUp),
                   .parameters = {{std::string(TrackerParameterKeys::NewLevel), level}}});
}

bool UATracker::OnGameUpdated() {
    return Report({.attempt = "Attempting to track game updated.",
                   .success = "OnGameUpdated call successful.",
                   .failure = "OnGameUpdated call failed.",
                   .eventName = base::NameOf(TrackerEvent::GameUpdated)});
}

bool UATracker::TrackPurchase(const std::optional<std::string>& currencyCode, double revenue,
                              const std::optional<TransactionInfo>& transactionInfo) {
    // The three checks all run before the result is read. Revenue may be negative but not zero.
    MultiPreconditions checks;
    checks.False(IsDisposed(), "disposed");
    checks.NotNullOrEmpty(currencyCode, "currencyCode");
    checks.True(revenue != 0.0, "revenue != 0.0");
    if (!checks.IsSuccessful()) return false;
    // Dereferencing currencyCode relies on the early return above, which has already turned away
    // an absent or empty code.
    return Report({.attempt = base::Format("Attempting to track purchase: {0} {1}.", revenue, *currencyCode),
                   .success = "TrackPurchase call successful.",
                   .failure = "TrackPurchase call failed.",
                   .eventName = base::NameOf(TrackerEvent::Purchase),
                   .currencyCode = currencyCode,
                   .revenue = revenue,
                   .transactionInfo = transactionInfo});
}

// Identifies the purchase by its transaction alone. It goes straight to Report, so the currency
// and revenue checks of the other overload do not apply.
bool UATracker::TrackPurchase(const std::string& transactionId) {
    return Report({.attempt = base::Format("Attempting to track purchase: {0}.", transactionId),
                   .success = "TrackPurchase call successful.",
                   .failure = "TrackPurchase call failed.",
                   .eventName = base::NameOf(TrackerEvent::Purchase),
                   .transactionInfo = TransactionInfo(transactionId, std::nullopt, std::nullopt)});
}

bool UATracker::TrackPurchase(const std::optional<std::string>& currencyCode, base::Decimal revenue,
                              const std::optional<TransactionInfo>& transactionInfo) {
    return TrackPurchase(currencyCode, revenue.ToDouble(), transactionInfo);
}

// An absent name becomes empty text, which Dispatch refuses with kNoEventName; Report then logs
// its own failure, and the result is false.
bool UATracker::TrackCustomEvent(const std::optional<std::string>& eventName,
                                 const std::optional<std::string>& currencyCode, double revenue,
                                 const std::optional<TransactionInfo>& transactionInfo, const Parameters& parameters) {
    return Report({.attempt = base::Format("Attempting to track custom event: {0}.", eventName.value_or("")),
                   .success = "TrackCustomEvent call successful.",
                   .failure = "TrackCustomEvent call failed.",
                   .eventName = eventName.value_or(""),
                   .parameters = parameters,
                   .currencyCode = currencyCode,
                   .revenue = revenue,
                   .transactionInfo = transactionInfo});
}

bool UATracker::TrackCustomEvent(const std::optional<std::string>& eventName, const Parameters& parameters) {
    return TrackCustomEvent(eventName, std::nullopt, 0, std::nullopt, parameters);
}

// True when no strategy lacks the event, so a tracker without strategies answers true for any
// non-empty name.
bool UATracker::HasEventDefinition(const std::optional<std::string>& eventName) {
    MultiPreconditions checks;
    checks.False(IsDisposed(), "disposed");
    checks.NotNullOrEmpty(eventName, "eventName");
    if (!checks.IsSuccessful()) return false;
    bool defined = true;
    for (const auto& strategy : _strategies) defined = strategy->HasCustomEventDefinition(eventName) && defined;
    return defined;
}

bool UATracker::OnTutorialCompleted(const std::string& tutorialIdentifier) {
    return Report({.attempt = base::Format("Attempting to track tutorial completion for \"{0}\".", tutorialIdentifier),
                   .success = "OnTutorialCompleted call successful.",
                   .failure = "OnTutorialCompleted call failed.",
                   .eventName = base::NameOf(TrackerEvent::TutorialComplete),
                   .parameters = {{std::string(TrackerParameterKeys::TutorialIdentifier), tutorialIdentifier}}});
}

// Only passes the call on: the tracker is not disposed, and later events are still offered to the
// strategies.
void UATracker::Disable() {
    for (const auto& strategy : _strategies) strategy->Disable();
}

// The subscriptions go first, so that whatever a strategy raises while it is disposed is no longer
// forwarded. The strategies are disposed even though the caller may still hold pointers to them.
void UATracker::OnDispose() {
    _chained.clear();
    for (const auto& strategy : _strategies) strategy->Dispose();
}

InitializationOptions::InitializationOptions(std::optional<std::string> qid, std::optional<std::string> gameId,
                                             TrackerEnvironment environment)
    : QID(std::move(qid)), GameID(std::move(gameId)), Environment(environment), AndroidID(DeviceInfo::AndroidId()) {}

// Fills in everything or nothing: if a value is missing, the early return leaves the options at
// their defaults. The Android id comes with the assignment from the three-value form, which looks
// it up on the device.
InitializationOptions::InitializationOptions(std::optional<std::string> qid, std::optional<std::string> gameId,
                                             TrackerEnvironment environment,
                                             std::optional<std::string> gameBundleVersion) {
    MultiPreconditions checks;
    checks.NotNull(qid, "qid");
    checks.NotNull(gameId, "gameId");
    checks.NotNull(gameBundleVersion, "gameBundleVersion");
    if (!checks.IsSuccessful()) return;
    *this = InitializationOptions(std::move(qid), std::move(gameId), environment);
    // Has to follow the assignment above, which replaces the whole object and would wipe a bundle
    // version set earlier.
    GameBundleVersion = std::move(gameBundleVersion);
}

InitializationOptions::InitializationOptions(const std::optional<std::string>& qid,
                                             const std::optional<std::string>& gameId, TrackerEnvironment environment,
                                             const std::optional<std::string>& gameBundleVersion,
                                             const std::shared_ptr<PreferencesBase>& preferences) {
    MultiPreconditions checks;
    checks.NotNull(qid, "qid");
    checks.NotNull(gameId, "gameId");
    checks.NotNull(gameBundleVersion, "gameBundleVersion");
    checks.NotNull(preferences, "preferences");
    if (!checks.IsSuccessful()) return;
    QID = qid;
    GameID = gameId;
    Environment = environment;
    GameBundleVersion = gameBundleVersion;
    Preferences = preferences;
}

InitializationOptions InitializationOptions::DeepClone() const {
    InitializationOptions clone(QID, GameID, Environment, GameBundleVersion, Preferences);
    clone.LogLevel = LogLevel;
    return clone;
}

namespace {

struct HeldTracker {
    std::shared_ptr<UATracker> tracker;
};

// Returned by reference so that Start and TearDown change the held pointer itself and not a copy.
std::shared_ptr<UATracker>& HeldInstance() {
    return base::Global<HeldTracker>().tracker;
}

}  // namespace

bool Tracker::IsInitialized() {
    return HeldInstance() != nullptr;
}

// Keeps the tracker only once its session has begun. The pointer may be null when a tracker is
// already held: both Initialize forms pass nullptr then, just to get the error below, so this
// check has to stay ahead of the first use of the pointer.
bool Tracker::Start(std::shared_ptr<UATracker> tracker, const InitializationOptions& options) {
    if (IsInitialized()) {
        FacadeLog::Error(
            "Tracker is already initialized. Please call Tracker.TearDown to initialize it again with new "
            "initialization parameters.");
        return false;
    }
    // The tracker is not held yet, so a facade call made while the strategies start, say from one
    // of their callbacks, finds no tracker and fails.
    tracker->StartTrackingSession(
        SessionStartSettings::Builder(options.QID, options.GameID, options.Environment, options.GameBundleVersion)
            .Build());
    // A refused session leaves the tracker without settings. Kept all the same, as a plain start would keep it, and
    // reported as a success, it would take events that no session can ever send (the facade offers no second start
    // until TearDown), and a caller told that tracking runs would never learn otherwise. So such a tracker is not
    // kept and the start fails: Initialize may be called again with options that start a session. The refused
    // tracker is only dropped, not disposed: disposing it would dispose the strategies, which the caller still owns
    // and may hand to that second Initialize.
    if (!tracker->Settings()) {
        FacadeLog::Error("Initialization failed: the tracking session was refused.");
        return false;
    }
    HeldInstance() = std::move(tracker);
    return true;
}

// The true passed to the tracker turns on the bundle version check, so a changed version also
// sends GameUpdated during the start.
bool Tracker::Initialize(const InitializationOptions& options, const StrategyArray& strategies) {
    FacadeLog::Trace("Entering Initialize. Currently the oldInitialized value of Tracker is {0}", IsInitialized());
    if (IsInitialized()) return Start(nullptr, options);
    if (!Start(std::make_shared<UATracker>(options.Preferences, true, nullptr, strategies), options)) return false;
    FacadeLog::Trace("Finished Initialize.");
    return true;
}

// Starts a tracker without strategies and without the version check. Valid event calls on it
// succeed though no strategy receives them, and the stored bundle version is left alone.
bool Tracker::Initialize(const InitializationOptions& options) {
    FacadeLog::Trace("Entering Initialize.");
    if (IsInitialized()) return Start(nullptr, options);
    if (!Start(std::make_shared<UATracker>(options.Preferences, false, nullptr, StrategyArray{}), options))
        return false;
    FacadeLog::Info("Initialization successful.");
    return true;
}

bool Tracker::TearDown() {
    FacadeLog::Trace("Attempting to tear down trackers.");
    auto& held = HeldInstance();
    if (!held) {
        FacadeLog::Error("Tracker not initialized. Please call Tracker.Initialize method before calling TearDown.");
        return false;
    }
    // Disposed explicitly because a copy of the pointer from Held can outlive the reset; later
    // event calls on that copy then fail the disposed check.
    held->Dispose();
    held.reset();
    return true;
}

// Returns its own shared pointer, so the tracker stays alive for the length of a call even if
// TearDown runs in the middle of it. Callers turn a null into false and need not log it again.
std::shared_ptr<UATracker> Tracker::Held(std::string_view operation) {
    auto tracker = HeldInstance();
    if (!tracker)
        FacadeLog::Error("Tracker not initialized. Please call Tracker.Initialize method before {0}.", operation);
    return tracker;
}

bool Tracker::OnApplicationPaused() {
    FacadeLog::Trace("Attempting to handle application pause.");
    const auto tracker = Held("OnApplicationPaused");
    return tracker && tracker->OnApplicationPaused();
}

bool Tracker::OnApplicationResumed() {
    FacadeLog::Trace("Attempting to handle application resume.");
    const auto tracker = Held("OnApplicationResumed");
    return tracker && tracker->OnApplicationResumed();
}

bool Tracker::OnFTUECompleted() {
    const auto tracker = Held("OnFTUECompleted");
    return tracker && tracker->OnFTUECompleted();
}

bool Tracker::OnLeveledUp(const std::string& level) {
    const auto tracker = Held("OnLeveledUp");
    return tracker && tracker->OnLeveledUp(level);
}

bool Tracker::OnLeveledUp(std::int32_t level) {
    return OnLeveledUp(std::to_string(level));
}

bool Tracker::OnTutorialCompleted(const std::string& tutorialIdentifier) {
    const auto tracker = Held("OnTutorialCompleted");
    return tracker && tracker->OnTutorialCompleted(tutorialIdentifier);
}

bool Tracker::OnRegistration(Snid snid) {
    const auto tracker = Held("OnRegistration");
    return tracker && tracker->OnRegistration(snid);
}

// Sent as a custom event because the tracker's OnRegistration takes a Snid. The event name and
// parameter key are the same as there, so both kinds of registration reach the strategies in one
// shape.
bool Tracker::OnRegistration(RegistrationMethod method) {
    const auto tracker = Held("OnRegistration");
    if (tracker &&
        tracker->TrackCustomEvent(base::NameOf(TrackerEvent::Registration),
                                  {{std::string(TrackerParameterKeys::RegistrationMethod), base::NameOf(method)}})) {
        FacadeLog::Info("OnRegistration call successful.");
        return true;
    }
    FacadeLog::Error("OnRegistration call failed.");
    return false;
}

// Accepts only text that names a Snid. Trying it as a RegistrationMethod just decides which errors
// are logged: text that fits RegistrationMethod but not Snid brings the Snid error and the final
// one, and text that fits neither brings three. Either way nothing is sent.
bool Tracker::OnRegistration(const std::optional<std::string>& snid) {
    const std::string text = snid.value_or("");
    FacadeLog::Trace("Attempting to track registration for {0} (string).", text);
    const auto refuse = [&](std::string_view type) {
        if (text.empty())
            FacadeLog::Error("Conversion to {0} failed: SnId is null or empty.", type);
        else
            FacadeLog::Error("Conversion to {0} failed: {1} is an invalid registration method.", type, text);
    };
    // The test for empty text stands apart from the parse, so an empty id is refused whatever
    // ParseEnum makes of it.
    if (const auto network = base::ParseEnum<Snid>(text); network && !text.empty()) return OnRegistration(*network);
    refuse("Snid");
    if (!base::ParseEnum<RegistrationMethod>(text)) refuse("RegistrationMethod");
    FacadeLog::Error("{0} is not a valid social network ID. Registration will not be tracked.", text);
    return false;
}

bool Tracker::OnGameUpdated() {
    const auto tracker = Held("OnGameUpdated");
    return tracker && tracker->OnGameUpdated();
}

bool Tracker::TrackPurchase(const std::optional<std::string>& currencyCode, double revenue,
                            const std::optional<TransactionInfo>& transactionInfo) {
    const auto tracker = Held("TrackPurchase");
    return tracker && tracker->TrackPurchase(currencyCode, revenue, transactionInfo);
}

bool Tracker::TrackPurchase(const std::string& transactionId) {
    const auto tracker = Held("TrackPurchase");
    return tracker && tracker->TrackPurchase(transactionId);
}

bool Tracker::TrackPurchase(const std::optional<std::string>& currencyCode, base::Decimal revenue,
                            const std::optional<TransactionInfo>& transactionInfo) {
    const auto tracker = Held("TrackPurchase");
    return tracker && tracker->TrackPurchase(currencyCode, revenue, transactionInfo);
}

bool Tracker::TrackCustomEvent(const std::optional<std::string>& eventName, const Parameters& parameters) {
    const auto tracker = Held("TrackCustomEvent");
    return tracker && tracker->TrackCustomEvent(eventName, parameters);
}

bool Tracker::TrackCustomEvent(const std::optional<std::string>& eventName,
                               const std::optional<std::string>& currencyCode, double revenue,
                               const std::optional<TransactionInfo>& transactionInfo, const Parameters& parameters) {
    // Checked before Held, so an empty name gets its own error even when no tracker exists, and no
    // attempt is logged. The shorter overload leaves this to Dispatch.
    if (IsNullOrEmpty(eventName)) {
        FacadeLog::Error(kNoEventName);
        return false;
    }
    const auto tracker = Held("TrackCustomEvent");
    return tracker && tracker->TrackCustomEvent(eventName, currencyCode, revenue, transactionInfo, parameters);
}

// False also stands for a missing tracker, so it does not by itself mean that a strategy lacks the
// event.
bool Tracker::HasEventDefinition(const std::optional<std::string>& eventName) {
    const auto tracker = Held("HasEventDefinition");
    return tracker && tracker->HasEventDefinition(eventName);
}

}  // namespace Qorva::UserAcquisition
