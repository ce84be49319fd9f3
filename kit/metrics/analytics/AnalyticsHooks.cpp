#include "kit/metrics/analytics/AnalyticsHooks.h"

#include "kit/logger/Log.h"

namespace Qorva::Analytics {

template <typename TArgs, typename TMake>
void AnalyticsHooks::Raise(std::string_view operation, const TMake& make) const {
    if (!Preconditions::False(IsDisposed(), "AnalyticsHooks was already disposed when calling {0}()", operation))
        return;
    const auto& event = Event<TArgs>();
    if (!event.HasHandlers()) return;
    try {
        event.Raise(make());
    } catch (...) {
        Log<AnalyticsHooks>::Error(std::current_exception(), "{0}() failed", TArgs::kName);
    }
}

void AnalyticsHooks::RaiseAppStarted() const {
    Raise<AppStartedEventArgs>("RaiseAppStarted", [] { return AppStartedEventArgs{}; });
}

void AnalyticsHooks::RaiseAppShutdown() const {
    Raise<AppShutdownEventArgs>("RaiseAppShutdown", [] { return AppShutdownEventArgs{}; });
}

void AnalyticsHooks::RaiseAppPaused() const {
    Raise<AppPausedEventArgs>("RaiseAppPaused", [] { return AppPausedEventArgs{}; });
}

void AnalyticsHooks::RaiseAppResumed() const {
    Raise<AppResumedEventArgs>("RaiseAppResumed", [] { return AppResumedEventArgs{}; });
}

void AnalyticsHooks::RaiseUserAuthenticated(Qorva::Snid snid) const {
    Raise<UserAuthenticatedEventArgs>("RaiseUserAuthenticated", [&] { return UserAuthenticatedEventArgs{{}, snid}; });
}

void AnalyticsHooks::RaiseSetGameLanguage(std::string_view inGameLanguage) const {
    Raise<SetGameLanguageEventArgs>("RaiseSetGameLanguage", [&] {
        return SetGameLanguageEventArgs{{}, std::string(inGameLanguage)};
    });
}

void AnalyticsHooks::RaiseStartInteractive(std::string_view userData) const {
    Raise<StartInteractiveEventArgs>("RaiseStartInteractive", [&] {
        return StartInteractiveEventArgs{{}, std::string(userData)};
    });
}

void AnalyticsHooks::RaiseStopInteractive() const {
    Raise<StopInteractiveEventArgs>("RaiseStopInteractive", [] { return StopInteractiveEventArgs{}; });
}

void AnalyticsHooks::RaiseHeartBeat() const {
    Raise<HeartBeatEventArgs>("RaiseHeartBeat", [] { return HeartBeatEventArgs{}; });
}

void AnalyticsHooks::RaiseTrackFrameTime(GamePhase gamePhase, std::string_view userData, double frameTimeInMs) const {
    Raise<TrackFrameTimeEventArgs>("RaiseTrackFrameTime", [&] {
        return TrackFrameTimeEventArgs{{}, gamePhase, std::string(userData), frameTimeInMs};
    });
}

void AnalyticsHooks::RaiseRecordedEvent(GamePhase gamePhase, std::string_view userData, std::string_view eventName,
                                        std::string_view eventUserData, base::TimeSpan duration) const {
    Raise<RecordedEventArgs>("RaiseRecordedEvent", [&] {
        return RecordedEventArgs{
            {}, gamePhase, std::string(userData), std::string(eventName), std::string(eventUserData), duration};
    });
}

void AnalyticsHooks::RaiseDiscardedRecordedEvent(GamePhase gamePhase, std::string_view userData,
                                                 std::string_view eventName, std::string_view eventUserData) const {
    Raise<DiscardedRecordedEventArgs>("RaiseDiscardedRecordedEvent", [&] {
        return DiscardedRecordedEventArgs(gamePhase, std::string(userData), std::string(eventName),
                                          std::string(eventUserData));
    });
}

void AnalyticsHooks::RaiseCodeFlow(GamePhase gamePhase, std::string_view userData, std::string_view codeFlowName,
                                   std::string_view codeFlowUserData, CodeFlowState state,
                                   const std::optional<std::string>& codeFlowInfo) const {
    Raise<CodeFlowEventArgs>("RaiseCodeFlow", [&] {
        return CodeFlowEventArgs{
            {},    gamePhase,   std::string(userData), std::string(codeFlowName), std::string(codeFlowUserData),
            state, codeFlowInfo};
    });
}

void AnalyticsHooks::RaiseMissingCodeFlow(GamePhase gamePhase, std::string_view userData, std::string_view codeFlowName,
                                          std::string_view codeFlowUserData) const {
    Raise<MissingCodeFlowEventArgs>("RaiseMissingCodeFlow", [&] {
        return MissingCodeFlowEventArgs{
            {}, gamePhase, std::string(userData), std::string(codeFlowName), std::string(codeFlowUserData)};
    });
}

void AnalyticsHooks::RaiseSuccessfulPurchase(const TransactionInfo& transactionInfo, std::string_view localCurrency,
                                             double priceInLocalCurrency, std::string_view gameCurrency,
                                             double amountOfGameCurrencyPurchased, double priceInUSD) const {
    Raise<SuccessfulPurchaseEventArgs>("RaiseSuccessfulPurchase", [&] {
        return SuccessfulPurchaseEventArgs{{},
                                           transactionInfo,
                                           std::string(localCurrency),
                                           priceInLocalCurrency,
                                           std::string(gameCurrency),
                                           amountOfGameCurrencyPurchased,
                                           priceInUSD};
    });
}

void AnalyticsHooks::RaiseRenewSession(bool isOffline) const {
    Raise<RenewSessionEventArgs>("RaiseRenewSession", [&] { return RenewSessionEventArgs{{}, isOffline}; });
}

void AnalyticsHooks::RaiseCrash(std::string_view crashInfo) const {
    Raise<CrashEventArgs>("RaiseCrash", [&] { return CrashEventArgs{{}, std::string(crashInfo)}; });
}

void AnalyticsHooks::RaiseLevelUp(std::string_view level) const {
    Raise<LevelUpEventArgs>("RaiseLevelUp", [&] { return LevelUpEventArgs{{}, std::string(level)}; });
}

void AnalyticsHooks::RaiseFtueCompleted() const {
    Raise<FtueCompletedEventArgs>("RaiseFtueCompleted", [] { return FtueCompletedEventArgs{}; });
}

void AnalyticsHooks::RaiseTutorialCompleted(std::string_view tutorialName) const {
    Raise<TutorialCompletedEventArgs>("RaiseTutorialCompleted", [&] {
        return TutorialCompletedEventArgs{{}, std::string(tutorialName)};
    });
}

void AnalyticsHooks::RaiseUserRegistered(Qorva::Snid snid) const {
    Raise<UserRegisteredEventArgs>("RaiseUserRegistered", [&] { return UserRegisteredEventArgs{{}, snid}; });
}

void AnalyticsHooks::RaiseCountPerformed(std::string_view counter, std::int32_t value,
                                         std::span<const std::string> parameters) const {
    Raise<CountEventArgs>("RaiseCountPerformed",
                          [&] { return CountEventArgs(std::string(counter), value, parameters); });
}

void AnalyticsHooks::RaiseGameAction(std::string_view gameAction, std::int32_t value,
                                     std::span<const std::string> parameters) const {
    Raise<GameActionEventArgs>("RaiseGameAction",
                               [&] { return GameActionEventArgs(std::string(gameAction), value, parameters); });
}

void AnalyticsHooks::RaiseLocalNotificationScheduled(std::string_view templateName, std::string_view notificationId,
                                                     base::DateTime utcDeliveryTime) const {
    Raise<LocalNotificationScheduledEventArgs>("RaiseLocalNotificationScheduled", [&] {
        return LocalNotificationScheduledEventArgs{
            {}, std::string(templateName), std::string(notificationId), utcDeliveryTime};
    });
}

void AnalyticsHooks::RaiseLocalNotificationCanceled(std::string_view templateName,
                                                    std::string_view notificationId) const {
    Raise<LocalNotificationCanceledEventArgs>("RaiseLocalNotificationCanceled", [&] {
        return LocalNotificationCanceledEventArgs{{}, std::string(templateName), std::string(notificationId)};
    });
}

void AnalyticsHooks::RaiseLocalNotificationClicked(std::string_view templateName,
                                                   std::string_view notificationId) const {
    Raise<LocalNotificationClickedEventArgs>("RaiseLocalNotificationClicked", [&] {
        return LocalNotificationClickedEventArgs{{}, std::string(templateName), std::string(notificationId)};
    });
}

void AnalyticsHooks::RaisePushNotificationClicked(std::string_view sendKey) const {
    Raise<PushNotificationClickedEventArgs>("RaisePushNotificationClicked", [&] {
        return PushNotificationClickedEventArgs{{}, std::string(sendKey)};
    });
}

void AnalyticsHooks::RaiseGameEconomyAction(std::string_view currency, std::string_view categoryAndFeaturePath,
                                            GameEconomy gameEconomy, double amount, double balanceAfter,
                                            std::optional<double> paidAmountIfMixedSpend) const {
    Raise<GameEconomyActionEventArgs>("RaiseGameEconomyAction", [&] {
        return GameEconomyActionEventArgs{
            {},           std::string(currency), std::string(categoryAndFeaturePath), gameEconomy, amount,
            balanceAfter, paidAmountIfMixedSpend};
    });
}

}  // namespace Qorva::Analytics
