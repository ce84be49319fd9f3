// AnalyticsServiceBase: what the game and the facade tell the analytics layer: the app's life, the player's
// authentication and progress, purchases, notifications, the game economy and frame times. Each report becomes calls
// on the track service, or metrics of the log-service adapter.
//
//     analytics->OnLevelUp("12");
//     analytics->OnGameEconomyAction("gems", "store/boosters@holiday", GameEconomy::Paid, -20, 30);
#pragma once

#include <span>

#include "base/tasks/Task.h"
#include "base/time/DateTime.h"
#include "kit/foundation/results/Result.h"
#include "kit/foundation/values/Snid.h"
#include "kit/metrics/analytics/AnalyticsTypes.h"
#include "kit/services/track/TrackEvents.h"

namespace Qorva::Analytics {

/// Called on the main thread. Nothing throws: each operation answers whether it did its work, and a refusal or a
/// failure is logged.
class AnalyticsServiceBase : public Disposable {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.Analytics.AnalyticsServiceBase";

    using Parameters = std::span<const std::string>;

    /// None before the start, after the shutdown and once disposed.
    virtual std::optional<std::string> SessionId() const = 0;

    virtual bool OnAppStarted() = 0;
    virtual bool OnAppShutdown() = 0;
    virtual bool OnAppPaused() = 0;
    virtual bool OnAppResumed() = 0;
    virtual bool OnHeartBeat() = 0;
    /// Once per service life, when the service client first has a player's session.
    virtual bool OnUserAuthenticated(Snid snid) = 0;
    /// Ends the session and begins another, after OnUserAuthenticated().
    virtual bool OnRenewSession(bool isOffline) = 0;
    virtual bool SetOfflineStatus(bool isOffline) = 0;

    /// An empty locale type is "game_ui_lang".
    virtual bool OnSetGameLanguage(std::string_view inGameLanguage, std::string_view localeType = {}) = 0;
    /// Ends the load-time measurement.
    virtual bool OnStartInteractive(std::string_view userData = {}) = 0;
    virtual bool OnStopInteractive() = 0;
    /// Every amount and price must be above zero, and the local currency a known code.
    virtual bool OnSuccessfulPurchase(const TransactionInfo& transactionInfo, std::string_view localCurrency,
                                      double priceInLocalCurrency, std::string_view gameCurrency,
                                      double amountOfGameCurrencyPurchased, double priceInUSD) = 0;
    /// Works before the start too.
    virtual bool OnCrash(std::string_view crashInfo) = 0;

    virtual bool OnLevelUp(std::string_view level) = 0;
    virtual bool OnFtueCompleted() = 0;
    virtual bool OnTutorialCompleted(std::string_view tutorialName) = 0;
    virtual bool OnUserRegistered(Snid snid) = 0;
    /// Up to five parameters become the taxonomy.
    virtual bool Count(std::string_view counter, std::int32_t value, Parameters parameters) = 0;
    bool Count(std::string_view counter, Parameters parameters) { return Count(counter, 1, parameters); }
    /// Up to four parameters follow the action in the taxonomy.
    virtual bool OnGameAction(std::string_view gameAction, std::int32_t value, Parameters parameters) = 0;
    bool OnGameAction(std::string_view gameAction, Parameters parameters) {
        return OnGameAction(gameAction, 1, parameters);
    }
    bool OnGameAction(std::string_view gameAction) { return OnGameAction(gameAction, 1, {}); }

    /// The delivery time must be in UTC and in the future.
    virtual bool OnLocalNotificationScheduled(std::string_view templateName, std::string_view notificationId,
                                              base::DateTime utcDeliveryTime) = 0;
    virtual bool OnLocalNotificationCanceled(std::string_view templateName, std::string_view notificationId) = 0;
    virtual bool OnLocalNotificationClicked(std::string_view templateName, std::string_view notificationId) = 0;
    virtual bool OnPushNotificationClicked(std::string_view sendKey) = 0;
    /// `categoryAndFeaturePath` is "kingdom[/phylum[/class[/family]]][@feature]". The amounts must be finite, the
    /// balance not negative, and the paid part given exactly for a mixed spend.
    virtual bool OnGameEconomyAction(std::string_view currency, std::string_view categoryAndFeaturePath,
                                     GameEconomy gameEconomy, double amount, double balanceAfter,
                                     std::optional<double> paidAmountIfMixedSpend = std::nullopt) = 0;

    /// Passes a prepared event to the track service.
    virtual base::Task<Result<Track::TrackEventError>> LogEvent(Track::TrackEventPtr trackEvent) = 0;

    virtual bool SetGamePhase(GamePhase phase) = 0;
    virtual bool SetUserData(std::string_view userData) = 0;

    /// One frame's duration. The forms with a phase set it, and the user data, first; all steps run.
    virtual bool DoTrackFrameTime(double frameTimeInMs) = 0;
    bool DoTrackFrameTime(GamePhase phase, double frameTimeInMs) {
        const bool phaseSet = SetGamePhase(phase);
        return DoTrackFrameTime(frameTimeInMs) && phaseSet;
    }
    bool DoTrackFrameTime(GamePhase phase, std::string_view userData, double frameTimeInMs) {
        const bool phaseSet = SetGamePhase(phase);
        const bool userDataSet = SetUserData(userData);
        return DoTrackFrameTime(frameTimeInMs) && phaseSet && userDataSet;
    }
};

}  // namespace Qorva::Analytics
