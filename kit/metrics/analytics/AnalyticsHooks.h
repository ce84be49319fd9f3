// AnalyticsHooks: the analytics layer's event hub. After each operation has done its own work, the analytics service
// or the telemetry raises the matching event with a record of the call's values, whether or not the report itself
// was sampled out; the attribution bridges listen.
//
//     auto token = hooks->Event<LevelUpEventArgs>().Subscribe([](const LevelUpEventArgs& args) { ... });
//     hooks->Raise<LevelUpEventArgs>("12");
#pragma once

#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "base/events/Event.h"
#include "base/time/DateTime.h"
#include "base/time/TimeSpan.h"
#include "kit/foundation/util/Disposable.h"
#include "kit/foundation/values/Snid.h"
#include "kit/metrics/analytics/AnalyticsTypes.h"

namespace Qorva::Analytics {

// One record per event. `kName` names the event in the failure text "{kName}() failed" and, after "Raise", in the
// text of a raise after disposal.

struct AppStartedEventArgs {
    static constexpr std::string_view kName = "AppStarted";
};
struct AppShutdownEventArgs {
    static constexpr std::string_view kName = "AppShutdown";
};
struct AppPausedEventArgs {
    static constexpr std::string_view kName = "AppPaused";
};
struct AppResumedEventArgs {
    static constexpr std::string_view kName = "AppResumed";
};
struct UserAuthenticatedEventArgs {
    static constexpr std::string_view kName = "UserAuthenticated";
    Qorva::Snid snid{};
};
struct SetGameLanguageEventArgs {
    static constexpr std::string_view kName = "SetGameLanguage";
    std::string inGameLanguage;
};
struct StartInteractiveEventArgs {
    static constexpr std::string_view kName = "StartInteractive";
    std::string userData;
};
struct StopInteractiveEventArgs {
    static constexpr std::string_view kName = "StopInteractive";
};
struct HeartBeatEventArgs {
    static constexpr std::string_view kName = "HeartBeat";
};
struct TrackFrameTimeEventArgs {
    static constexpr std::string_view kName = "TrackFrameTime";
    Analytics::GamePhase gamePhase{};
    std::string userData;
    double frameTimeInMs = 0;
};
/// An ended recorded event, or one reported whole.
struct RecordedEventArgs {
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
        : RecordedEventArgs{phase, std::move(user), std::move(name), std::move(eventUser), {}, true} {}
};
struct CodeFlowEventArgs {
    static constexpr std::string_view kName = "CodeFlow";
    Analytics::GamePhase gamePhase{};
    std::string userData;
    std::string codeFlowName;
    std::string codeFlowUserData;
    CodeFlowState state{};
    std::optional<std::string> codeFlowInfo;
};
/// A code flow that was not ended in time.
struct MissingCodeFlowEventArgs {
    static constexpr std::string_view kName = "MissingCodeFlow";
    Analytics::GamePhase gamePhase{};
    std::string userData;
    std::string codeFlowName;
    std::string codeFlowUserData;
};
struct SuccessfulPurchaseEventArgs {
    static constexpr std::string_view kName = "SuccessfulPurchase";
    Analytics::TransactionInfo transactionInfo;
    std::string localCurrency;
    double priceInLocalCurrency = 0;
    std::string gameCurrency;
    double amountOfGameCurrencyPurchased = 0;
    double priceInUSD = 0;
};
struct RenewSessionEventArgs {
    static constexpr std::string_view kName = "RenewSession";
    bool isOffline = false;
};
struct CrashEventArgs {
    static constexpr std::string_view kName = "Crash";
    std::string crashInfo;
};
struct LevelUpEventArgs {
    static constexpr std::string_view kName = "LevelUp";
    std::string level;
};
struct FtueCompletedEventArgs {
    static constexpr std::string_view kName = "FtueCompleted";
};
struct TutorialCompletedEventArgs {
    static constexpr std::string_view kName = "TutorialCompleted";
    std::string tutorialName;
};
struct UserRegisteredEventArgs {
    static constexpr std::string_view kName = "UserRegistered";
    Qorva::Snid snid{};
};
/// The record keeps its own copy of the caller's list, so a handler may keep or post it.
struct CountEventArgs {
    static constexpr std::string_view kName = "Count";
    static constexpr std::string_view kRaiseName = "RaiseCountPerformed";
    CountEventArgs(std::string counter, std::int32_t value, std::span<const std::string> parameters)
        : counter(std::move(counter)), value(value), parameters(parameters.begin(), parameters.end()) {}
    std::string counter;
    std::int32_t value = 0;
    std::vector<std::string> parameters;
};
/// Like CountEventArgs, a copy of the caller's list.
struct GameActionEventArgs {
    static constexpr std::string_view kName = "GameAction";
    GameActionEventArgs(std::string gameAction, std::int32_t value, std::span<const std::string> parameters)
        : gameAction(std::move(gameAction)), value(value), parameters(parameters.begin(), parameters.end()) {}
    std::string gameAction;
    std::int32_t value = 0;
    std::vector<std::string> parameters;
};
struct LocalNotificationScheduledEventArgs {
    static constexpr std::string_view kName = "LocalNotificationScheduled";
    std::string templateName;
    std::string notificationId;
    base::DateTime utcDeliveryTime;
};
struct LocalNotificationCanceledEventArgs {
    static constexpr std::string_view kName = "LocalNotificationCanceled";
    std::string templateName;
    std::string notificationId;
};
struct LocalNotificationClickedEventArgs {
    static constexpr std::string_view kName = "LocalNotificationClicked";
    std::string templateName;
    std::string notificationId;
};
struct PushNotificationClickedEventArgs {
    static constexpr std::string_view kName = "PushNotificationClicked";
    std::string sendKey;
};
struct GameEconomyActionEventArgs {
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
/// disposed, a raise fails a precondition and calls nobody; handlers stay subscribed.
class AnalyticsHooks final : public AnalyticsHooksBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.Analytics.AnalyticsHooks";

    /// Builds the record from `values` only when someone listens.
    template <typename TArgs, typename... TValues>
    void Raise(TValues&&... values) const {
        if (!CheckRaise(RaiseName<TArgs>())) return;
        const auto& event = Event<TArgs>();
        if (!event.HasHandlers()) return;
        try {
            event.Raise(TArgs{std::forward<TValues>(values)...});
        } catch (...) {
            LogFailure(TArgs::kName);
        }
    }

private:
    /// The name of the raise operation, written "Raise" + kName unless the record names it.
    struct RaiseOperation {
        std::string_view prefix;
        std::string_view name;
    };

    template <typename TArgs>
    static constexpr RaiseOperation RaiseName() {
        if constexpr (requires { TArgs::kRaiseName; })
            return {"", TArgs::kRaiseName};
        else
            return {"Raise", TArgs::kName};
    }

    bool CheckRaise(RaiseOperation operation) const;
    static void LogFailure(std::string_view eventName);
};

}  // namespace Qorva::Analytics
