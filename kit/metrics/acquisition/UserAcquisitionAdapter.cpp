/*
 * Carries analytics events to the user-acquisition tracker, by either of two routes. The adapter
 * subscribes one tracker to the analytics hooks in Bind(), and also listens to that tracker so
 * that each started event opens a code flow and a recorded event in telemetry, which the end event
 * with the same GUID closes. The container route hooks into the analytics service's creation,
 * forwards four kinds of event and reports nothing back to telemetry. Both send game actions
 * through TrackGameAction().
 */
#include "kit/metrics/acquisition/UserAcquisitionAdapter.h"

#include "base/text/Format.h"
#include "base/text/Strings.h"
#include "kit/logger/Log.h"

namespace Qorva::UserAcquisition::Bridges {

namespace {

using AdapterLog = Log<UserAcquisitionAdapter>;
using namespace Analytics;

}  // namespace

// Sends a game action only if the tracker has a definition for its name; otherwise it leaves a
// trace and stops. The action's values have no names of their own, so they are keyed by position:
// "sword" and "3" become key0=sword and key1=3. Reordering them at the source therefore changes
// what each key means.
void TrackGameAction(UATrackerBase& tracker, const GameActionEventArgs& action, const LoggerBase& log) {
    if (!tracker.HasEventDefinition(action.gameAction)) {
        log.Trace(
            "No User Acquisition event was found for event name {0}, it will not be tracked via the User Acquisition "
            "SDK.",
            action.gameAction);
        return;
    }
    Parameters parameters;
    for (std::size_t i = 0; i < action.parameters.size(); ++i)
        parameters.emplace_back("key" + std::to_string(i), action.parameters[i]);
    tracker.TrackCustomEvent(action.gameAction, parameters);
}

// A null package leaves the tracker null, which Bind() then refuses. The reserved size is only a
// starting capacity, not a limit on events under way.
UserAcquisitionAdapter::UserAcquisitionAdapter(const std::shared_ptr<UserAcquisitionPackageBase>& package)
    : _tracker(package ? package->Tracker() : nullptr) {
    _codeFlowDictionary.reserve(kNumEvents);
    _recordedEventDictionary.reserve(kNumEvents);
}

// With null hooks or a null tracker nothing is subscribed. Subscriptions are appended to those
// already held, so call Unbind() before binding again, or each event would be handled twice.
void UserAcquisitionAdapter::Bind(const std::shared_ptr<AnalyticsHooksBase>& analyticsHooks,
                                  const std::shared_ptr<AnalyticsTelemetryBase>& telemetry) {
    AdapterLog::Trace("Entering UA Adapter Bind()");
    if (!Preconditions::NotNull(analyticsHooks, "analyticsHooks") || !Preconditions::NotNull(_tracker, "tracker"))
        return;
    const auto tracker = _tracker;
    // The handler outlives this call, so it captures copies and not the adapter. `trace` is copied
    // only as a view: pass a string literal, whose text lives as long as the program.
    const auto on = [&]<typename TArgs>(std::string_view trace, auto call) {
        _subscriptions.push_back(analyticsHooks->Event<TArgs>().Subscribe([tracker, trace, call](const TArgs& args) {
            AdapterLog::Trace(trace);
            call(*tracker, args);
        }));
    };
    on.template operator()<AppPausedEventArgs>("Entering UA Bridge HandleAppPaused()",
                                               [](UATrackerBase& t, const auto&) { t.OnApplicationPaused(); });
    on.template operator()<AppResumedEventArgs>("Entering UA Bridge HandleAppResumed()",
                                                [](UATrackerBase& t, const auto&) { t.OnApplicationResumed(); });
    // Once disposed, the tracker answers later events with false and a logged failure.
    on.template operator()<AppShutdownEventArgs>("Entering UA Bridge HandleAppShutdown()",
                                                 [](UATrackerBase& t, const auto&) { t.Dispose(); });
    _subscriptions.push_back(analyticsHooks->Event<SuccessfulPurchaseEventArgs>().Subscribe(
        [tracker](const SuccessfulPurchaseEventArgs& purchase) {
            // XXX is the ISO 4217 code for no currency. Currency and amount must switch together:
            // "xxx" with a USD price of 4.99 is tracked as 4.99 USD, while "EUR" with a local
            // price of 4.49 stays 4.49 EUR.
            const bool unknownCurrency = base::EqualsIgnoreCase(purchase.localCurrency, "XXX");
            const std::string currency = unknownCurrency ? "USD" : purchase.localCurrency;
            const double revenue = unknownCurrency ? purchase.priceInUSD : purchase.priceInLocalCurrency;
            AdapterLog::Trace("Entering UA Bridge HandleSuccessfulPurchase()");
            const auto& bought = purchase.transactionInfo;
            tracker->TrackPurchase(
                currency, revenue,
                TransactionInfo(bought.transactionId, bought.receiptData, bought.receiptSignature, bought.productId));
        }));
    on.template operator()<LevelUpEventArgs>(
        "Entering UA Bridge HandleLevelUp()",
        [](UATrackerBase& t, const LevelUpEventArgs& args) { t.OnLeveledUp(args.level); });
    on.template operator()<FtueCompletedEventArgs>("Entering UA Bridge HandleFtueCompleted()",
                                                   [](UATrackerBase& t, const auto&) { t.OnFTUECompleted(); });
    on.template operator()<TutorialCompletedEventArgs>(
        "Entering UA Bridge HandleTutorialCompleted()",
        [](UATrackerBase& t, const TutorialCompletedEventArgs& args) { t.OnTutorialCompleted(args.tutorialName); });
    on.template operator()<UserRegisteredEventArgs>(
        "Entering UA Bridge HandleUserRegistered()",
        [](UATrackerBase& t, const UserRegisteredEventArgs& args) { t.OnRegistration(args.snid); });
    on.template operator()<GameActionEventArgs>(
        "Entering UA Bridge HandleGameAction()",
        [](UATrackerBase& t, const GameActionEventArgs& args) { TrackGameAction(t, args, AdapterLog::Instance()); });

    // Stored before the tracker's events are subscribed, so the first OnStarted() can already find
    // it. OnStarted() and OnEnded() lock it on each use, as the adapter does not keep the
    // telemetry alive.
    _analyticsTelemetry = telemetry;
    // Unlike the analytics handlers, these two capture `this`, so they must not run after the
    // adapter is gone.
    _subscriptions.push_back(_tracker->UATrackEventStarted().Subscribe(
        [this](const TrackerStrategyBase&, const UATrackEventInfo& info) { OnStarted(info); }));
    _subscriptions.push_back(_tracker->UATrackEventEnded().Subscribe(
        [this](const TrackerStrategyBase&, const UATrackEventInfo& info) { OnEnded(info); }));
}

// One list holds the subscriptions of both directions, so clearing it stops the forwarding to the
// tracker and the reports to telemetry together. The hooks argument is not needed.
void UserAcquisitionAdapter::Unbind(const std::shared_ptr<AnalyticsHooksBase>&) {
    AdapterLog::Trace("Entering UA Adapter Unbind()");
    _subscriptions.clear();
}

void UserAcquisitionAdapter::OnStarted(const UATrackEventInfo& info) {
    // Checked before anything begins: the arguments of emplace() are evaluated even when the key
    // exists, so a repeated GUID would open a flow whose handle is then dropped and could never be
    // ended.
    if (_codeFlowDictionary.contains(info.guid) || _recordedEventDictionary.contains(info.guid)) {
        AdapterLog::Error("Duplicate guid {0} for event {1}. We will not add the event for this case.", info.guid,
                          info.eventName.value_or(""));
        return;
    }
    const auto telemetry = _analyticsTelemetry.lock();
    if (!telemetry) return;
    // LeveledUp becomes "UserAcquisition.LeveledUp"; an absent name leaves just the prefix and its
    // dot.
    const std::string name = base::Format("UserAcquisition.{0}", info.eventName.value_or(""));
    const std::string userData = info.userData.value_or("");
    _codeFlowDictionary.emplace(info.guid, telemetry->BeginCodeFlow(name, userData));
    _recordedEventDictionary.emplace(info.guid, telemetry->BeginRecordedEvent(name, userData));
}

// Closes the flow and the recorded event separately, each with its own lookup and its own error.
// Entries are erased even when the telemetry is gone, which frees the GUID and keeps the
// dictionaries from growing. A second end for the same GUID finds neither entry and logs both
// errors.
void UserAcquisitionAdapter::OnEnded(const UATrackEventInfo& info) {
    const auto telemetry = _analyticsTelemetry.lock();
    if (const auto flow = _codeFlowDictionary.find(info.guid); flow != _codeFlowDictionary.end()) {
        // Without the telemetry, which went with its analytics service, there is no flow left to end.
        if (telemetry && info.success)
            telemetry->EndCodeFlowWithSuccess(flow->second, "success");
        else if (telemetry)
            // An empty message would leave the flow without an outcome.
            telemetry->EndCodeFlowWithFailure(flow->second,
                                              IsNullOrEmpty(info.errorMessage) ? "failure" : *info.errorMessage);
        _codeFlowDictionary.erase(flow);
    } else {
        AdapterLog::Error("No event with the GUID {0} had been registered to begin CodeFlow.", info.guid);
    }
    if (const auto recorded = _recordedEventDictionary.find(info.guid); recorded != _recordedEventDictionary.end()) {
        // The recorded event carries no outcome; success or failure goes to the code flow alone.
        if (telemetry) telemetry->EndRecordedEvent(recorded->second);
        _recordedEventDictionary.erase(recorded);
    } else {
        AdapterLog::Error("No event with the GUID {0} had been registered to begin recording event.", info.guid);
    }
}

void QdkDependencyMetricsUserAcquisitionAnalyticsEngine::Init(Qdk::Builder& builder) {
    // The decorator returns the service unchanged; it serves only as the moment to subscribe.
    // Purchases, registrations and the pause, resume and shutdown events are not forwarded on this
    // route.
    builder.AddDecorator<AnalyticsServiceBase>([](const Qdk::Initializer& qdk,
                                                  std::shared_ptr<AnalyticsServiceBase> service) {
        const auto hooks = qdk.Get<AnalyticsHooksBase>();
        const auto forward = [&]<typename TArgs>(auto call) {
            // The tracker is looked up when an event arrives, not while the service is being
            // decorated, so subscribing does not itself request one.
            qdk.Keep<AnalyticsServiceBase>(hooks->Event<TArgs>().Subscribe(
                [qdk, call](const TArgs& args) { call(*qdk.Get<UATrackerBase>(), args); }));
        };
        forward.template operator()<LevelUpEventArgs>(
            [](UATrackerBase& tracker, const LevelUpEventArgs& args) { tracker.OnLeveledUp(args.level); });
        forward.template operator()<FtueCompletedEventArgs>(
            [](UATrackerBase& tracker, const FtueCompletedEventArgs&) { tracker.OnFTUECompleted(); });
        forward.template operator()<TutorialCompletedEventArgs>(
            [](UATrackerBase& tracker, const TutorialCompletedEventArgs& args) {
                tracker.OnTutorialCompleted(args.tutorialName);
            });
        forward.template operator()<GameActionEventArgs>([](UATrackerBase& tracker, const GameActionEventArgs& args) {
            // Passes this engine's own logger, so an undefined game action is traced under its
            // name and not the adapter's.
            TrackGameAction(tracker, args, Log<QdkDependencyMetricsUserAcquisitionAnalyticsEngine>::Instance());
        });
        return service;
    });
}

}  // namespace Qorva::UserAcquisition::Bridges
