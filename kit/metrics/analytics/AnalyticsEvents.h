// The typed track events that the analytics service sends beside its track calls: the game locale, a local
// notification's step, and a game-economy action.
#pragma once

#include "kit/services/common/session/PlayerIds.h"
#include "kit/services/track/TrackEvents.h"

namespace Qorva::Analytics::Events {

/// "count.game_locale".
Track::TrackEventPtr GameLocale(std::string_view localeType, std::string_view locale);

/// "message.messaging_notification_scheduled", for each step of a local notification.
struct ScheduledNotification {
    Pid sender;
    std::optional<std::string> sourceChannel;
    std::string status;
    std::string templateId;
    std::string templateName;
};
Track::TrackEventPtr NotificationAction(const ScheduledNotification& notification);

/// "economy.game_economy". Balances are whole amounts of the currency.
struct GameEconomyAction {
    std::string currency;
    std::int64_t amount = 0;
    std::string action;
    std::optional<std::string> sourceType;
    std::optional<std::string> sourceId;
    std::string currencyFlow;
    std::int64_t paidStartingBalance = 0;
    std::int64_t paidEndingBalance = 0;
    std::int64_t freeStartingBalance = 0;
    std::int64_t freeEndingBalance = 0;
    std::string gameCurrencyCategory;
    std::int64_t paidAmountIfMixedSpend = 0;
};
Track::TrackEventPtr EconomyAction(const GameEconomyAction& action);

}  // namespace Qorva::Analytics::Events
