#include "kit/metrics/analytics/AnalyticsEvents.h"

#include "base/values/Saturate.h"
#include "kit/services/track/TrackEventBuilder.h"

namespace Qorva::Analytics::Events {

Track::TrackEventPtr GameLocale(std::string_view localeType, std::string_view locale) {
    return Track::TrackEventBuilder("count.game_locale", "1.0.0")
        .Datum("counter", "locale")
        .Datum("kingdom", locale)
        .Datum("phylum", localeType)
        .Build();
}

Track::TrackEventPtr NotificationAction(const ScheduledNotification& notification) {
    return Track::TrackEventBuilder("message.messaging_notification_scheduled", "1.0.0")
        .Datum("fromPlayerId", notification.sender.ToString())
        .Datum("channel", notification.sourceChannel ? base::Value(*notification.sourceChannel) : base::Value())
        .Datum("overrideFamily", notification.templateId + ":" + notification.templateName)
        .Datum("overrideClass", ":")
        .Datum("overrideGenus", nullptr)
        .Datum("overrideKingdom", "scheduled")
        .Datum("status", notification.status)
        .Build();
}

Track::TrackEventPtr EconomyAction(const GameEconomyAction& action) {
    const auto asText = [](std::int64_t value) { return std::optional<std::string>(std::to_string(value)); };
    return Track::TrackEventBuilder("economy.game_economy", "1.0.0")
        .Datum("currency1", action.currency)
        .DatumIfSet("amount1", std::optional(action.amount))
        .Datum("kingdom", action.action)
        .DatumIfSet("phylum", action.sourceType)
        .DatumIfSet("class", action.sourceId)
        .Datum("currencyFlow", action.currencyFlow)
        .DatumIfSet("amount3", std::optional(action.paidStartingBalance))
        .DatumIfSet("amount4", std::optional(action.paidEndingBalance))
        .DatumIfSet("family", asText(action.freeStartingBalance))
        .DatumIfSet("genus", asText(action.freeEndingBalance))
        .Datum("currency2", action.gameCurrencyCategory)
        .Datum("amount2", action.paidAmountIfMixedSpend)
        .DatumIfSet("currency3", asText(base::SaturatingAdd(action.freeStartingBalance, action.paidStartingBalance)))
        .DatumIfSet("currency4", asText(base::SaturatingAdd(action.freeEndingBalance, action.paidEndingBalance)))
        .Build();
}

}  // namespace Qorva::Analytics::Events
