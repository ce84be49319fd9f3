// AnalyticsService: the analytics layer's one service. It keeps the session (its start, continuation across process
// deaths, pauses, renewal and end), measures frame times and load times, and sends the reports the game asks for.
// The stored settings that it keeps are "Qorva_Metrics_Analytics_" + sub-key + "_" + app id.
#pragma once

#include <map>
#include <mutex>
#include <set>

#include "base/events/Subscription.h"
#include "kit/foundation/lifecycle/ApplicationLifecycle.h"
#include "kit/metrics/analytics/AnalyticsSampler.h"
#include "kit/metrics/analytics/AnalyticsServiceBase.h"
#include "kit/metrics/analytics/AnalyticsTelemetry.h"
#include "kit/platform/DeviceInformation.h"
#include "kit/services/common/client/ServiceClientBase.h"

namespace Qorva::Analytics {

/// Has no lock and no thread: the life-cycle events and the game call it on the main thread. The completion of a
/// track call, which may write a stored key, runs on the thread that ends it.
class AnalyticsService final : public AnalyticsServiceBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.Analytics.AnalyticsService";
    static constexpr std::string_view kClientVersion = "3.0.2";
    /// Stands for "not set" in every time of the service.
    static const base::DateTime kZeroUtcValue;

    /// Follows the life cycle from here on. With a collaborator missing, a precondition fails for each and the
    /// service refuses every operation. The device information may be null: the device values are then those of the
    /// default device information.
    AnalyticsService(std::shared_ptr<SharedState> sharedState, std::shared_ptr<AnalyticsHooks> hooks,
                     std::shared_ptr<AnalyticsSampler> sampler,
                     std::shared_ptr<DefaultAnalyticsTelemetryBase> telemetry,
                     std::shared_ptr<ServiceClientBase> serviceClient,
                     std::shared_ptr<IApplicationLifecycleConsumer> applicationLifecycleConsumer,
                     std::shared_ptr<DeviceInformation> deviceInformation);
    /// As above, without device information; the settings are not used.
    AnalyticsService(std::shared_ptr<SharedState> sharedState, std::shared_ptr<AnalyticsHooks> hooks,
                     std::shared_ptr<AnalyticsSampler> sampler,
                     std::shared_ptr<DefaultAnalyticsTelemetryBase> telemetry,
                     std::shared_ptr<ServiceClientBase> serviceClient,
                     std::shared_ptr<IApplicationLifecycleConsumer> applicationLifecycleConsumer,
                     std::shared_ptr<const AnalyticsSettings> settings);

    const std::shared_ptr<Analytics::SharedState>& GetSharedState() const { return _sharedState; }
    /// "Qorva_Metrics_Analytics_" + sub-key + "_" + app id, made at its first use and kept. Any thread may ask: the
    /// sign-in's report runs on the thread that raises the client's Ready.
    const std::string& GetPrefsKey(std::string_view subKey) const;

    std::optional<std::string> SessionId() const override;
    bool OnAppStarted() override;
    bool OnAppShutdown() override;
    bool OnAppPaused() override;
    bool OnAppResumed() override;
    bool OnHeartBeat() override;
    bool OnUserAuthenticated(Snid snid) override;
    bool OnRenewSession(bool isOffline) override;
    bool SetOfflineStatus(bool isOffline) override;
    bool OnSetGameLanguage(std::string_view inGameLanguage, std::string_view localeType) override;
    bool OnStartInteractive(std::string_view userData) override;
    bool OnStopInteractive() override;
    bool OnSuccessfulPurchase(const TransactionInfo& transactionInfo, std::string_view localCurrency,
                              double priceInLocalCurrency, std::string_view gameCurrency,
                              double amountOfGameCurrencyPurchased, double priceInUSD) override;
    bool OnCrash(std::string_view crashInfo) override;
    bool OnLevelUp(std::string_view level) override;
    bool OnFtueCompleted() override;
    bool OnTutorialCompleted(std::string_view tutorialName) override;
    bool OnUserRegistered(Snid snid) override;
    bool Count(std::string_view counter, std::int32_t value, Parameters parameters) override;
    bool OnGameAction(std::string_view gameAction, std::int32_t value, Parameters parameters) override;
    bool OnLocalNotificationScheduled(std::string_view templateName, std::string_view notificationId,
                                      base::DateTime utcDeliveryTime) override;
    bool OnLocalNotificationCanceled(std::string_view templateName, std::string_view notificationId) override;
    bool OnLocalNotificationClicked(std::string_view templateName, std::string_view notificationId) override;
    bool OnPushNotificationClicked(std::string_view sendKey) override;
    bool OnGameEconomyAction(std::string_view currency, std::string_view categoryAndFeaturePath,
                             GameEconomy gameEconomy, double amount, double balanceAfter,
                             std::optional<double> paidAmountIfMixedSpend) override;
    base::Task<Result<Track::TrackEventError>> LogEvent(Track::TrackEventPtr trackEvent) override;
    bool SetGamePhase(GamePhase phase) override;
    bool SetUserData(std::string_view userData) override;
    using AnalyticsServiceBase::DoTrackFrameTime;
    bool DoTrackFrameTime(double frameTimeInMs) override;

private:
    /// Made at each start and dropped at the shutdown; it does nothing yet.
    class AutoTrack final : public Disposable {
    public:
        static std::shared_ptr<AutoTrack> Create(AnalyticsService&) { return std::make_shared<AutoTrack>(); }
    };

    enum class GameState { StartedApp, ShutDownApp, PausedApp, ResumedApp, StartedInteractive, StoppedInteractive };
    friend constexpr auto EnumNames(GameState) {
        using enum GameState;
        return base::NameTable<GameState>({{StartedApp, "StartedApp"},
                                           {ShutDownApp, "ShutDownApp"},
                                           {PausedApp, "PausedApp"},
                                           {ResumedApp, "ResumedApp"},
                                           {StartedInteractive, "StartedInteractive"},
                                           {StoppedInteractive, "StoppedInteractive"}});
    }
    enum class LoadType { None, ColdBoot, AfterResume, AfterStopInteractive };
    /// The names are the categories that the load-time reports send; no load has none.
    friend constexpr auto EnumNames(LoadType) {
        using enum LoadType;
        return base::NameTable<LoadType>(
            {{ColdBoot, "cold_boot"}, {AfterResume, "after_resume"}, {AfterStopInteractive, "phase_transition"}});
    }
    struct FrameData {
        std::vector<std::uint16_t> buckets;
        float maxFrameTime = 0;
    };
    struct FrameKey {
        GamePhase phase{};
        std::string userData;
    };
    /// Orders by phase, then user data; it also compares a key with a phase and a view of user data, so that a frame
    /// finds its histogram without copying the text.
    struct FrameKeyOrder {
        using is_transparent = void;
        template <typename TLeft, typename TRight>
        bool operator()(const TLeft& left, const TRight& right) const {
            return std::pair(left.phase, std::string_view(left.userData)) <
                   std::pair(right.phase, std::string_view(right.userData));
        }
    };
    struct FrameKeyView {
        GamePhase phase{};
        std::string_view userData;
    };
    enum class Notification { Scheduled, Canceled, Clicked };

    // Checks and the catch-all of every operation.
    PreconditionsResult CheckNotDisposed(std::string_view operation) const;
    /// Not disposed, wired, and started. Each check logs its own failure, once.
    PreconditionsResult CheckReady(std::string_view operation) const;
    /// The shared state logs the refusal.
    PreconditionsResult CheckStarted(std::string_view operation) const;
    /// The body's answer, or false after logging its exception with `failureText`.
    template <typename TBody>
    static bool Guarded(std::string_view failureText, TBody&& body) {
        try {
            return body();
        } catch (...) {
            LogFailure(failureText);
            return false;
        }
    }
    static void LogFailure(std::string_view failureText);

    // Sessions.
    void ChangeState(GameState state);
    void RecordPotentialEndOfSession(bool save);
    void RemovePotentialEndOfSession(bool save);
    void TrackSessionStart(bool coldStart);
    void TrackSessionEnd(bool normalClose, base::DateTime start, base::DateTime active, base::DateTime end,
                         const std::optional<std::string>& sessionId);
    bool InternalHeartBeat(bool raiseEvent);
    bool InternalOnAppPaused();
    bool InternalOnAppResumed();
    void InitializeAppLoadId(std::string_view action) { ForwardAppLoadId(true, action); }
    void RefreshAppLoadId(std::string_view action) { ForwardAppLoadId(false, action); }
    void ForwardAppLoadId(bool initialize, std::string_view action);
    std::int32_t GetTimestamp(std::string_view subKey) const;
    void SetTimestamp(std::string_view subKey, base::DateTime time);
    static std::int32_t DateTimeToTimestampUtc(base::DateTime dateTimeUtc);
    static base::DateTime TimestampToDateTimeUtc(std::int32_t timestamp);

    // Reports.
    void Send(const Track::TrackCallArgs& call, std::string actionName, std::string parameter,
              std::function<void()> onSuccess = {});
    void TrackVisitIfDue();
    void TrackInstall(Snid snid);
    void TrackKeyedReport(std::string_view key, base::TimeSpan interval, std::int32_t now,
                          const Track::TrackCallArgs& call, std::string actionName, std::string parameter);
    void TrackAssociate();
    void TrackPackageVersions();
    void TrackNotification(Notification kind, std::string_view templateName, std::string_view notificationId,
                           std::optional<base::DateTime> deliveryTime);
    /// The checks and the steps of the three local-notification operations.
    bool ReportLocalNotification(Notification kind, std::string_view templateName, std::string_view notificationId,
                                 std::optional<base::DateTime> utcDeliveryTime, const std::function<void()>& raiseHook);
    bool CheckCurrency(std::string_view currency);

    // Frame times and load times.
    bool InternalDoTrackFrameTime(double frameTimeInMs);
    void CalculateFrameTimesAndSend();
    void CalculateFrameTimesAndSend(const FrameKey& key, FrameData& data);

    std::shared_ptr<IApplicationLifecycleConsumer> _applicationLifecycleConsumer;
    std::vector<base::Subscription> _lifecycleSubscriptions;
    base::DateTime _subSessionStart = kZeroUtcValue;
    base::DateTime _subSessionEnd = kZeroUtcValue;
    double _loadTimeAccumulatedInSeconds = -1;
    base::DateTime _lastStartLoadTimeUtc = kZeroUtcValue;
    LoadType _loadType = LoadType::ColdBoot;
    GameState _lastState = GameState::StartedApp;
    base::DateTime _lastStateTimeUtc = kZeroUtcValue;
    bool _appPaused = false;
    bool _afterStartInteractive = false;
    bool _isAppInteractive = false;
    std::int32_t _numberOfPerfSamples = 0;
    double _accumulatedFrameTime = 0;
    base::DateTime _lastTimeSentFpsUtc = kZeroUtcValue;
    float _currentFrameRateLimiter = 0;
    std::map<FrameKey, FrameData, FrameKeyOrder> _totalFrameTimes;
    std::set<std::string, std::less<>> _isoCurrencies;
    base::DateTime _startSessionUtc = kZeroUtcValue;
    base::DateTime _activeSessionUtc = kZeroUtcValue;
    base::DateTime _potentialEndSessionUtc = kZeroUtcValue;
    base::DateTime _lastDauTimeUtc = kZeroUtcValue;
    std::shared_ptr<AutoTrack> _autoTrack;
    std::optional<Snid> _authenticatedSnid;
    bool _skuLogged = false;
    bool _wired = false;
    std::shared_ptr<Analytics::SharedState> _sharedState;
    std::shared_ptr<AnalyticsHooks> _hooks;
    std::shared_ptr<AnalyticsSampler> _sampler;
    std::shared_ptr<DefaultAnalyticsTelemetryBase> _telemetry;
    std::shared_ptr<ServiceClientBase> _serviceClient;
    /// May be null. Every device value comes from the platform, whichever device information is given.
    std::shared_ptr<DeviceInformation> _deviceInformation;
    std::shared_ptr<UserAcquisitionAdapterBase> _userAcquisitionAdapter;
    /// The stored keys by sub-key. A key, once made, stays where it is while others are added.
    mutable std::map<std::string, std::string, std::less<>> _prefsKeys;
    mutable std::mutex _prefsKeysLock;

    void OnDispose() override;
};

}  // namespace Qorva::Analytics
