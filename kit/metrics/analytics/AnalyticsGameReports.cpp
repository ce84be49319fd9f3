// What the game reports: progress, counts, game actions, notifications and the game economy.
#include <cmath>

#include "base/text/Strings.h"
#include "base/values/Saturate.h"
#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/foundation/conversion/StringUtil.h"
#include "kit/logger/Log.h"
#include "kit/metrics/analytics/AnalyticsService.h"
#include "kit/metrics/events/QTrackEvents.h"

namespace Qorva::Analytics {
namespace {

using ServiceLog = Log<AnalyticsService>;

std::int64_t Negated(std::int64_t value) {
    return value == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max() : -value;
}

/// Trimmed; absent past the end, or when nothing is left.
std::optional<std::string> SafeParameter(std::span<const std::string> parameters, std::size_t index) {
    if (index >= parameters.size()) return std::nullopt;
    std::string trimmed(base::Trim(parameters[index]));
    return trimmed.empty() ? std::nullopt : std::optional(std::move(trimmed));
}

struct EconomyPath {
    std::array<std::optional<std::string>, 4> categories;
    std::optional<std::string> feature;
};

/// "kingdom[/phylum[/class[/family]]][@feature]", checked; each refusal is logged.
std::optional<EconomyPath> ParseEconomyPath(std::string_view trimmed) {
    if (!Preconditions::False(trimmed.starts_with('@'), "Category should be set, even if there is an @feature name."))
        return std::nullopt;
    const std::vector<std::string> pieces = base::Split(trimmed, '@');
    if (!Preconditions::True(pieces.size() <= 2, "Category can contain only at most one '@featureName'."))
        return std::nullopt;
    EconomyPath path;
    if (pieces.size() == 2) path.feature = "@" + pieces[1];
    const std::string& categories = pieces[0];
    if (!Preconditions::NotNullOrEmpty(categories, "Non empty category should be provided.") ||
        !Preconditions::False(categories.find('\\') != std::string::npos, "Category should be using '/' and not '\\'."))
        return std::nullopt;
    const std::vector<std::string> levels = base::Split(categories, '/');
    for (std::size_t i = 0; i < path.categories.size(); ++i) path.categories[i] = SafeParameter(levels, i);
    if (!Preconditions::True(path.categories[0].has_value(), "Non empty top category should be provided."))
        return std::nullopt;
    return path;
}

}  // namespace

bool AnalyticsService::OnLevelUp(std::string_view level) {
    MultiPreconditions checks;
    checks.CheckForFailure(CheckReady("OnLevelUp"));
    checks.NotNullOrEmpty(level, "OnLevelUp() has been called with an empty or null level.");
    if (!checks.IsSuccessful()) return false;
    return Guarded("OnLevelUp() failed", [&] {
        ServiceLog::Trace("Analytics Service: OnLevelUp('{0}')", level);
        if (_sampler->ShouldTrackLevelUp()) {
            const std::int32_t number = StringUtil::TryParseInvariant<std::int32_t>(level).value_or(-1);
            Send(Track::LevelArgs{.level = number}, "LogLevel", std::string(level));
        }
        _hooks->RaiseLevelUp(level);
        InternalHeartBeat(false);
        return true;
    });
}

bool AnalyticsService::OnFtueCompleted() {
    if (!CheckReady("OnFtueCompleted")) return false;
    return Guarded("OnFtueCompleted() failed", [&] {
        ServiceLog::Trace("Analytics Service: OnFtueCompleted()");
        if (_sampler->ShouldTrackFtueCompleted())
            Send(Track::CountArgs{.counter = "game_actions", .value = 1, .attribute = "FTUEComplete"}, "LogCount",
                 "game_actions");
        _hooks->RaiseFtueCompleted();
        InternalHeartBeat(false);
        return true;
    });
}

bool AnalyticsService::OnTutorialCompleted(std::string_view tutorialName) {
    if (!CheckReady("OnTutorialCompleted")) return false;
    return Guarded("OnTutorialCompleted() failed", [&] {
        ServiceLog::Trace("Analytics Service: OnTutorialCompleted('{0}')", tutorialName);
        const std::string name(tutorialName);
        if (_sampler->ShouldTrackTutorialCompleted(name))
            Send(Track::CountArgs{.counter = "game_actions",
                                  .value = 1,
                                  .taxonomy = Track::Taxonomy(name),
                                  .attribute = "TutorialComplete"},
                 "LogCount", "game_actions");
        _hooks->RaiseTutorialCompleted(name);
        InternalHeartBeat(false);
        return true;
    });
}

bool AnalyticsService::OnUserRegistered(Snid snid) {
    if (!CheckReady("OnUserRegistered")) return false;
    return Guarded("OnUserRegistered() failed", [&] {
        ServiceLog::Trace("Analytics Service: OnUserRegistered('{0}')", snid);
        Send(Track::CountArgs{.counter = "game_actions",
                              .value = 1,
                              .taxonomy = Track::Taxonomy(base::NameOf(snid)),
                              .attribute = "Registration"},
             "LogCount", "game_actions");
        _hooks->RaiseUserRegistered(snid);
        InternalHeartBeat(false);
        return true;
    });
}

bool AnalyticsService::Count(std::string_view counter, std::int32_t value, Parameters parameters) {
    MultiPreconditions checks;
    checks.CheckForFailure(CheckReady("Count"));
    checks.NotNullOrEmpty(counter, "Count() has been called with an empty or null counter.");
    if (!checks.IsSuccessful()) return false;
    return Guarded("OnCount() failed", [&] {
        ServiceLog::Trace("Analytics Service: Count('{0}')", counter);
        const std::string name(counter);
        if (_sampler->ShouldTrackCount(name, parameters))
            Send(
                Track::CountArgs{.counter = name,
                                 .value = value,
                                 .taxonomy = Track::Taxonomy(SafeParameter(parameters, 0), SafeParameter(parameters, 1),
                                                             SafeParameter(parameters, 2), SafeParameter(parameters, 3),
                                                             SafeParameter(parameters, 4)),
                                 .attribute = _sharedState->sessionId},
                "LogCount", name);
        _hooks->RaiseCountPerformed(name, value, parameters);
        InternalHeartBeat(false);
        return true;
    });
}

bool AnalyticsService::OnGameAction(std::string_view gameAction, std::int32_t value, Parameters parameters) {
    MultiPreconditions checks;
    checks.CheckForFailure(CheckReady("OnGameAction"));
    checks.NotNullOrEmpty(gameAction, "OnGameAction() has been called with an empty or null gameAction.");
    if (!checks.IsSuccessful()) return false;
    return Guarded("OnGameAction() failed", [&] {
        ServiceLog::Trace("Analytics Service: OnGameAction('{0}')", gameAction);
        const std::string action(gameAction);
        if (_sampler->ShouldTrackGameAction(action, parameters))
            Send(Track::CountArgs{.counter = "game_actions",
                                  .value = value,
                                  .taxonomy = Track::Taxonomy(
                                      action, SafeParameter(parameters, 0), SafeParameter(parameters, 1),
                                      SafeParameter(parameters, 2), SafeParameter(parameters, 3)),
                                  .attribute = _sharedState->sessionId},
                 "LogCount", "game_actions");
        _hooks->RaiseGameAction(action, value, parameters);
        InternalHeartBeat(false);
        return true;
    });
}

void AnalyticsService::TrackNotification(Notification kind, std::string_view templateName,
                                         std::string_view notificationId, std::optional<base::DateTime> deliveryTime) {
    const auto session = _serviceClient->Session();
    const Track::OptTaxonomy taxonomy = Track::Taxonomy("game_client", std::nullopt, std::nullopt,
                                                        std::string(templateName) + "|" + std::string(notificationId));
    if (kind == Notification::Clicked) {
        Send(
            Track::MessageClickArgs{
                .overrideChannel = "local_notif", .clickType1 = "click", .overrideTaxonomy = taxonomy},
            "LogMessageClick", "local_notif");
    } else {
        Send(Track::MessageArgs{.toQidList = session ? std::vector{session->Qid()} : std::vector<Qid>(),
                                .channel = "local_notif",
                                .overrideFromTime = deliveryTime,
                                .overrideTaxonomy = taxonomy,
                                .status = kind == Notification::Scheduled ? "c:scheduled" : "d:canceled"},
             "LogMessage", "local_notif");
    }
    constexpr const char* kStatus[] = {"scheduled", "canceled", "clicked"};
    QTrack::QTrackScheduledNotificationAction event;
    event.Sender = session ? session->PlayerId() : Pid();
    event.SourceChannel = session ? QTrack::Text(base::NameOf(session->Snid())) : std::nullopt;
    event.Status = kStatus[static_cast<int>(kind)];
    event.TemplateId = std::string(notificationId);
    event.TemplateName = std::string(templateName);
    LogEvent(event.ToTrackEvent());
}

bool AnalyticsService::ReportLocalNotification(Notification kind, std::string_view templateName,
                                               std::string_view notificationId,
                                               std::optional<base::DateTime> utcDeliveryTime,
                                               const std::function<void()>& raiseHook) {
    constexpr std::string_view kOperations[] = {"OnLocalNotificationScheduled", "OnLocalNotificationCanceled",
                                                "OnLocalNotificationClicked"};
    const std::string_view operation = kOperations[static_cast<int>(kind)];
    MultiPreconditions checks;
    if (!checks.CheckForFailure(CheckNotDisposed(operation))) return false;
    checks.CheckForFailure(CheckStarted(operation));
    checks.True(!templateName.empty() && !notificationId.empty(),
                "{0}() has been called with an empty or null templateName or notificationId.", operation);
    if (utcDeliveryTime)
        checks.True(*utcDeliveryTime > _sharedState->UtcNow() && utcDeliveryTime->Kind() == base::DateTimeKind::Utc,
                    "{0}() has been called with a deliveryTime not in the future or not UTC.", operation);
    if (!checks.IsSuccessful()) return false;
    return Guarded(base::Format("{0}() failed", operation), [&] {
        if (utcDeliveryTime)
            ServiceLog::Trace("Analytics Service: {0}('{1}', '{2}', '{3}')", operation, templateName, notificationId,
                              *utcDeliveryTime);
        else
            ServiceLog::Trace("Analytics Service: {0}('{1}', '{2}')", operation, templateName, notificationId);
        if (_sampler->ShouldTrackLocalNotification(templateName))
            TrackNotification(kind, templateName, notificationId, utcDeliveryTime);
        raiseHook();
        InternalHeartBeat(false);
        return true;
    });
}

bool AnalyticsService::OnLocalNotificationScheduled(std::string_view templateName, std::string_view notificationId,
                                                    base::DateTime utcDeliveryTime) {
    return ReportLocalNotification(Notification::Scheduled, templateName, notificationId, utcDeliveryTime, [&] {
        _hooks->RaiseLocalNotificationScheduled(templateName, notificationId, utcDeliveryTime);
    });
}

bool AnalyticsService::OnLocalNotificationCanceled(std::string_view templateName, std::string_view notificationId) {
    return ReportLocalNotification(Notification::Canceled, templateName, notificationId, std::nullopt,
                                   [&] { _hooks->RaiseLocalNotificationCanceled(templateName, notificationId); });
}

bool AnalyticsService::OnLocalNotificationClicked(std::string_view templateName, std::string_view notificationId) {
    return ReportLocalNotification(Notification::Clicked, templateName, notificationId, std::nullopt,
                                   [&] { _hooks->RaiseLocalNotificationClicked(templateName, notificationId); });
}

bool AnalyticsService::OnPushNotificationClicked(std::string_view sendKey) {
    MultiPreconditions checks;
    checks.CheckForFailure(CheckReady("OnPushNotificationClicked"));
    checks.NotNullOrEmpty(sendKey, "OnPushNotificationClicked() has been called with an empty or null sendKey.");
    if (!checks.IsSuccessful()) return false;
    return Guarded("OnPushNotificationClicked() failed", [&] {
        ServiceLog::Trace("Analytics Service: OnPushNotificationClicked('{0}')", sendKey);
        if (_sampler->ShouldTrackPushNotification())
            Send(Track::MessageClickSendKeyArgs{.sendKey = std::string(sendKey), .clickType1 = "click"},
                 "LogMessageClickSendKey", "");
        _hooks->RaisePushNotificationClicked(sendKey);
        InternalHeartBeat(false);
        return true;
    });
}

bool AnalyticsService::OnGameEconomyAction(std::string_view currency, std::string_view categoryAndFeaturePath,
                                           GameEconomy gameEconomy, double amount, double balanceAfter,
                                           std::optional<double> paidAmountIfMixedSpend) {
    MultiPreconditions checks;
    checks.CheckForFailure(CheckReady("OnGameEconomyAction"));
    checks.True(balanceAfter >= 0, "balanceAfter >= 0");
    checks.NotNullOrEmpty(currency, "Currency can't be null or empty.");
    checks.NotNullOrEmpty(categoryAndFeaturePath, "Category can't be null or empty.");
    // One amount that is no number would spoil every sum of the batch it lands in.
    checks.True(
        std::isfinite(amount) && std::isfinite(balanceAfter) && std::isfinite(paidAmountIfMixedSpend.value_or(0)),
        "Amounts must be finite numbers.");
    if (!checks.IsSuccessful()) return false;
    return Guarded("OnGameEconomyAction() failed", [&] {
        ServiceLog::Trace("Analytics Service: OnGameEconomyAction('{0}', '{1}', '{2}', '{3}')", categoryAndFeaturePath,
                          gameEconomy, amount, balanceAfter);
        const std::string trimmed(base::Trim(categoryAndFeaturePath));
        const std::optional<EconomyPath> path = ParseEconomyPath(trimmed);
        if (!Preconditions::True(path.has_value(), "Category and feature path is valid.")) return false;

        std::string flow;
        double paidPart = 0, freePart = 0;
        switch (gameEconomy) {
            case GameEconomy::Free:
            case GameEconomy::Paid:
                if (!Preconditions::False(paidAmountIfMixedSpend.has_value(),
                                          "paidAmountIfMixed can only be set for GameEconomy.MixedSpend."))
                    return false;
                flow = std::string(gameEconomy == GameEconomy::Free ? "free" : "paid") +
                       (amount < 0 ? "_spend" : "_credit");
                (gameEconomy == GameEconomy::Free ? freePart : paidPart) = amount;
                break;
            case GameEconomy::MixedSpend:
                if (!Preconditions::True(paidAmountIfMixedSpend.has_value(),
                                         "paidAmountIfMixed should be set for GameEconomy.MixedSpend."))
                    return false;
                flow = "mixed_spend";
                paidPart = *paidAmountIfMixedSpend;
                freePart = amount - *paidAmountIfMixedSpend;
                break;
        }

        const auto& [kingdom, phylum, clazz, family] = path->categories;
        if (_sampler->ShouldTrackGameEconomyAction(currency, trimmed)) {
            Send(Track::EconomyArgs{.amount1 = static_cast<double>(base::SaturatingCast<std::int32_t>(amount)),
                                    .currency1 = std::string(currency),
                                    .taxonomy = Track::Taxonomy(kingdom, phylum, clazz, family, path->feature),
                                    .currencyFlow = flow,
                                    .amount2 = paidPart,
                                    .amount3 = freePart,
                                    .totalAmount = balanceAfter},
                 "LogEconomy", "");

            const std::int64_t b = base::SaturatingCast<std::int64_t>(balanceAfter);
            const std::int64_t a = base::SaturatingCast<std::int64_t>(amount);
            const std::int64_t p = base::SaturatingCast<std::int64_t>(paidAmountIfMixedSpend.value_or(0));
            const std::int64_t start = base::SaturatingAdd(b, Negated(a));
            QTrack::QTrackGameEconomyAction event;
            event.Currency = std::string(currency);
            event.Amount = a;
            event.Action = kingdom;
            event.SourceType = phylum;
            event.SourceId = clazz;
            event.GameCurrencyCategory = base::NameOf(gameEconomy);
            event.PaidAmountIfMixedSpend = p;
            // All balances are written; a kind without a rule of its own has them at 0.
            std::int64_t paidStart = 0, paidEnd = 0, freeStart = 0, freeEnd = 0;
            event.CurrencyFlow = "";
            switch (gameEconomy) {
                case GameEconomy::Free:
                    event.CurrencyFlow = "free";
                    freeStart = start;
                    freeEnd = b;
                    break;
                case GameEconomy::Paid:
                    event.CurrencyFlow = "paid";
                    paidStart = start;
                    paidEnd = b;
                    break;
                case GameEconomy::MixedSpend:
                    event.CurrencyFlow = "mixed";
                    paidStart = p > 0 ? 0 : Negated(p);
                    freeStart = base::SaturatingAdd(start, p);
                    freeEnd = b;
                    break;
            }
            event.PaidStartingBalance = paidStart;
            event.PaidEndingBalance = paidEnd;
            event.FreeStartingBalance = freeStart;
            event.FreeEndingBalance = freeEnd;
            event.TotalStartingBalance = base::SaturatingAdd(freeStart, paidStart);
            event.TotalEndingBalance = base::SaturatingAdd(freeEnd, paidEnd);
            LogEvent(event.ToTrackEvent());
        }
        _hooks->RaiseGameEconomyAction(currency, trimmed, gameEconomy, amount, balanceAfter, paidAmountIfMixedSpend);
        InternalHeartBeat(false);
        return true;
    });
}

}  // namespace Qorva::Analytics
