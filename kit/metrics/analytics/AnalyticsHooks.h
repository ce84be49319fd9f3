// AnalyticsHooks: the analytics layer's event hub. After each operation has done its own work, the analytics service
// or the telemetry raises the matching event with a record of the call's values, whether or not the report itself
// was sampled out; the attribution bridges listen.
//
//     auto token = hooks->Event<LevelUpEventArgs>().Subscribe([](const LevelUpEventArgs& args) { ... });
//     hooks->RaiseLevelUp("12");
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/events/Event.h"
#include "base/time/DateTime.h"
#include "base/time/TimeSpan.h"
#include "kit/foundation/util/Disposable.h"
#include "kit/foundation/values/Snid.h"
#include "kit/metrics/analytics/AnalyticsTypes.h"

namespace Qorva::Analytics {

/// The base of every hook record.
struct HooksBaseEventArgs {};

// One record per event. `kName` names the event in the failure text "{kName}() failed".

struct AppStartedEventArgs : HooksBaseEventArgs {
    static constexpr std::string_view kName = "AppStarted";
};
struct AppShutdownEventArgs : HooksBaseEventArgs {
    static constexpr std::string_view kName = "AppShutdown";
};
struct AppPausedEventArgs : HooksBaseEventArgs {
    static constexpr std::string_view kName = "AppPaused";
};
struct AppResumedEventArgs : HooksBaseEventArgs {
    static constexpr std::string_view kName = "AppResumed";
};
struct UserAuthenticatedEventArgs : HooksBaseEventArgs {
    static constexpr std::string_view kName = "UserAuthenticated";
    Qorva::Snid snid{};
};
struct SetGameLanguageEventArgs : HooksBaseEventArgs {
    static constexpr std::string_view kName = "SetGameLanguage";
    std::string inGameLanguage;
};
struct StartInteractiveEventArgs : HooksBaseEventArgs {
    static constexpr std::string_view kName = "StartInteractive";
    std::string userData;
};
struct StopInteractiveEventArgs : HooksBaseEventArgs {
    static constexpr std::string_view kName = "StopInteractive";
};
struct HeartBeatEventArgs : HooksBaseEventArgs {
    static constexpr std::string_view kName = "HeartBeat";
};
struct TrackFrameTimeEventArgs : HooksBaseEventArgs {
    static constexpr std::string_view kName = "TrackFrameTime";
    Analytics::GamePhase gamePhase{};
    std::string userData;
    double frameTimeInMs = 0;
};
/// An ended recorded event, or one reported whole.
struct RecordedEventArgs : HooksBaseEventArgs {
    static constexpr std::string_view kName = "RecordedEvent";
    Analytics::GamePhase gamePhase{};
    std::string userData;
    std::string eventName;
    std::string eventUserData;
    base::TimeSpan duration{};
    bool discarded = false;
};
/// A recorded event that was never ended: no duration.
struct DiscardedRecordedEventArgs : RecordedEventArgs {
    static constexpr std::string_view kName = "DiscardedRecordedEvent";
    DiscardedRecordedEventArgs(Analytics::GamePhase phase, std::string user, std::string name, std::string eventUser)
        : RecordedEventArgs{{}, phase, std::move(user), std::move(name), std::move(eventUser), {}, true} {}
};
struct CodeFlowEventArgs : HooksBaseEventArgs {
    static constexpr std::string_view kName = "CodeFlow";
    Analytics::GamePhase gamePhase{};
    std::string userData;
    std::string codeFlowName;
    std::string codeFlowUserData;
    CodeFlowState state{};
    std::optional<std::string> codeFlowInfo;
};
/// A code flow that was not ended in time.
struct MissingCodeFlowEventArgs : HooksBaseEventArgs {
    static constexpr std::string_view kName = "MissingCodeFlow";
    Analytics::GamePhase gamePhase{};
    std::string userData;
    std::string codeFlowName;
    std::string codeFlowUserData;
};
struct SuccessfulPurchaseEventArgs : HooksBaseEventArgs {
    static constexpr std::string_view kName = "SuccessfulPurchase";
    Analytics::TransactionInfo transactionInfo;
    std::string localCurrency;
    double priceInLocalCurrency = 0;
    std::string gameCurrency;
    double amountOfGameCurrencyPurchased = 0;
    double priceInUSD = 0;
};
struct RenewSessionEventArgs : HooksBaseEventArgs {
    static constexpr std::string_view kName = "RenewSession";
    bool isOffline = false;
};
struct CrashEventArgs : HooksBaseEventArgs {
    static constexpr std::string_view kName = "Crash";
    std::string crashInfo;
};
struct LevelUpEventArgs : HooksBaseEventArgs {
    static constexpr std::string_view kName = "LevelUp";
    std::string level;
};
struct FtueCompletedEventArgs : HooksBaseEventArgs {
    static constexpr std::string_view kName = "FtueCompleted";
};
struct TutorialCompletedEventArgs : HooksBaseEventArgs {
    static constexpr std::string_view kName = "TutorialCompleted";
    std::string tutorialName;
};
struct UserRegisteredEventArgs : HooksBaseEventArgs {
    static constexpr std::string_view kName = "UserRegistered";
    Qorva::Snid snid{};
};
/// The record keeps its own copy of the caller's list, so a handler may keep or post it.
struct CountEventArgs : HooksBaseEventArgs {
    static constexpr std::string_view kName = "Count";
    CountEventArgs(std::string counter, std::int32_t value, std::span<const std::string> parameters)
        : counter(std::move(counter)), value(value), parameters(parameters.begin(), parameters.end()) {}
    std::string counter;
    std::int32_t value = 0;
    std::vector<std::string> parameters;
};
/// Like CountEventArgs, a copy of the caller's list.
struct GameActionEventArgs : HooksBaseEventArgs {
    static constexpr std::string_view kName = "GameAction";
    GameActionEventArgs(std::string gameAction, std::int32_t value, std::span<const std::string> parameters)
        : gameAction(std::move(gameAction)), value(value), parameters(parameters.begin(), parameters.end()) {}
    std::string gameAction;
    std::int32_t value = 0;
    std::vector<std::string> parameters;
};
struct LocalNotificationScheduledEventArgs : HooksBaseEventArgs {
    static constexpr std::string_view kName = "LocalNotificationScheduled";
    std::string templateName;
    std::string notificationId;
    base::DateTime utcDeliveryTime;
};
struct LocalNotificationCanceledEventArgs : HooksBaseEventArgs {
    static constexpr std::string_view kName = "LocalNotificationCanceled";
    std::string templateName;
    std::string notificationId;
};
struct LocalNotificationClickedEventArgs : HooksBaseEventArgs {
    static constexpr std::string_view kName = "LocalNotificationClicked";
    std::string templateName;
    std::string notificationId;
};
struct PushNotificationClickedEventArgs : HooksBaseEventArgs {
    static constexpr std::string_view kName = "PushNotificationClicked";
    std::string sendKey;
};
struct GameEconomyActionEventArgs : HooksBaseEventArgs {
    static constexpr std::string_view kName = "GameEconomyAction";
    std::string currency;
    std::string categoryAndFeaturePath;
    Analytics::GameEconomy gameEconomy{};
    double amount = 0;
    double balanceAfter = 0;
    std::optional<double> paidAmountIfMixedSpend;
};

/// The events, to subscribe to. Subscribing and raising work from any thread.
class AnalyticsHooksBase : public Disposable {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.Analytics.AnalyticsHooksBase";

    template <typename TArgs>
    const base::Event<const TArgs&>& Event() const {
        return std::get<base::Event<const TArgs&>>(_events);
    }

protected:
    std::tuple<base::Event<const AppStartedEventArgs&>, base::Event<const AppShutdownEventArgs&>,
               base::Event<const AppPausedEventArgs&>, base::Event<const AppResumedEventArgs&>,
               base::Event<const UserAuthenticatedEventArgs&>, base::Event<const SetGameLanguageEventArgs&>,
               base::Event<const StartInteractiveEventArgs&>, base::Event<const StopInteractiveEventArgs&>,
               base::Event<const HeartBeatEventArgs&>, base::Event<const TrackFrameTimeEventArgs&>,
               base::Event<const RecordedEventArgs&>, base::Event<const DiscardedRecordedEventArgs&>,
               base::Event<const CodeFlowEventArgs&>, base::Event<const MissingCodeFlowEventArgs&>,
               base::Event<const SuccessfulPurchaseEventArgs&>, base::Event<const RenewSessionEventArgs&>,
               base::Event<const CrashEventArgs&>, base::Event<const LevelUpEventArgs&>,
               base::Event<const FtueCompletedEventArgs&>, base::Event<const TutorialCompletedEventArgs&>,
               base::Event<const UserRegisteredEventArgs&>, base::Event<const CountEventArgs&>,
               base::Event<const GameActionEventArgs&>, base::Event<const LocalNotificationScheduledEventArgs&>,
               base::Event<const LocalNotificationCanceledEventArgs&>,
               base::Event<const LocalNotificationClickedEventArgs&>,
               base::Event<const PushNotificationClickedEventArgs&>, base::Event<const GameEconomyActionEventArgs&>>
        _events;
};

/// A handler's exception is logged with the event's failure text, and the handlers after it miss that raise. Once
/// disposed, a raise fails a precondition and calls nobody; handlers stay subscribed. Each raise builds its record
/// only when someone listens.
class AnalyticsHooks final : public AnalyticsHooksBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.Analytics.AnalyticsHooks";

    void RaiseAppStarted() const;
    void RaiseAppShutdown() const;
    void RaiseAppPaused() const;
    void RaiseAppResumed() const;
    void RaiseUserAuthenticated(Qorva::Snid snid) const;
    void RaiseSetGameLanguage(std::string_view inGameLanguage) const;
    void RaiseStartInteractive(std::string_view userData) const;
    void RaiseStopInteractive() const;
    void RaiseHeartBeat() const;
    void RaiseTrackFrameTime(GamePhase gamePhase, std::string_view userData, double frameTimeInMs) const;
    void RaiseRecordedEvent(GamePhase gamePhase, std::string_view userData, std::string_view eventName,
                            std::string_view eventUserData, base::TimeSpan duration) const;
    void RaiseDiscardedRecordedEvent(GamePhase gamePhase, std::string_view userData, std::string_view eventName,
                                     std::string_view eventUserData) const;
    void RaiseCodeFlow(GamePhase gamePhase, std::string_view userData, std::string_view codeFlowName,
                       std::string_view codeFlowUserData, CodeFlowState state,
                       const std::optional<std::string>& codeFlowInfo) const;
    void RaiseMissingCodeFlow(GamePhase gamePhase, std::string_view userData, std::string_view codeFlowName,
                              std::string_view codeFlowUserData) const;
    void RaiseSuccessfulPurchase(const TransactionInfo& transactionInfo, std::string_view localCurrency,
                                 double priceInLocalCurrency, std::string_view gameCurrency,
                                 double amountOfGameCurrencyPurchased, double priceInUSD) const;
    void RaiseRenewSession(bool isOffline) const;
    void RaiseCrash(std::string_view crashInfo) const;
    void RaiseLevelUp(std::string_view level) const;
    void RaiseFtueCompleted() const;
    void RaiseTutorialCompleted(std::string_view tutorialName) const;
    void RaiseUserRegistered(Qorva::Snid snid) const;
    /// The Count event.
    void RaiseCountPerformed(std::string_view counter, std::int32_t value,
                             std::span<const std::string> parameters) const;
    void RaiseGameAction(std::string_view gameAction, std::int32_t value,
                         std::span<const std::string> parameters) const;
    void RaiseLocalNotificationScheduled(std::string_view templateName, std::string_view notificationId,
                                         base::DateTime utcDeliveryTime) const;
    void RaiseLocalNotificationCanceled(std::string_view templateName, std::string_view notificationId) const;
    void RaiseLocalNotificationClicked(std::string_view templateName, std::string_view notificationId) const;
    void RaisePushNotificationClicked(std::string_view sendKey) const;
    void RaiseGameEconomyAction(std::string_view currency, std::string_view categoryAndFeaturePath,
                                GameEconomy gameEconomy, double amount, double balanceAfter,
                                std::optional<double> paidAmountIfMixedSpend) const;

private:
    /// `operation` names the raise in the text of a raise after disposal; `make` builds the record.
    template <typename TArgs, typename TMake>
    void Raise(std::string_view operation, const TMake& make) const;
};

}  // namespace Qorva::Analytics
