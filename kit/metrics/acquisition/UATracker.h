// UATracker: reports the player's acquisition moments (app opens, updates, registration, first-time experience,
// level-ups, tutorials, purchases and the game's own events) to every attribution strategy it was given.
//
//     auto tracker = std::make_shared<UATracker>(prefs, true, nullptr, StrategyArray{strategy});
//     tracker->StartTrackingSession(SessionStartSettings("20000000042", "5000123", TrackerEnvironment::Production,
//                                                        "1.4"));
//     tracker->OnLeveledUp("7");
#pragma once

#include "base/values/Decimal.h"
#include "kit/foundation/preferences/PreferencesBase.h"
#include "kit/foundation/values/Snid.h"
#include "kit/metrics/acquisition/TrackerStrategyBase.h"

namespace Qorva::UserAcquisition {

/// Main thread only, apart from subscribing to its events. Every operation answers false, after a logged failure,
/// once disposed; an event is accepted only when every strategy accepted it.
class UATrackerBase : public Disposable {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.UserAcquisition.UATrackerBase";

    virtual bool OnApplicationPaused() = 0;
    virtual bool OnApplicationResumed() = 0;
    virtual void StartTrackingSession(const SessionStartSettings& settings) = 0;
    virtual bool OnFTUECompleted() = 0;
    virtual bool OnRegistration(Snid snid) = 0;
    virtual bool OnLeveledUp(const std::string& level) = 0;
    virtual bool OnGameUpdated() = 0;
    virtual bool TrackPurchase(const std::optional<std::string>& currencyCode, double revenue,
                               const std::optional<TransactionInfo>& transactionInfo) = 0;
    virtual bool TrackPurchase(const std::string& transactionId) = 0;
    virtual bool TrackPurchase(const std::optional<std::string>& currencyCode, base::Decimal revenue,
                               const std::optional<TransactionInfo>& transactionInfo) = 0;
    virtual bool TrackCustomEvent(const std::optional<std::string>& eventName,
                                  const std::optional<std::string>& currencyCode, double revenue,
                                  const std::optional<TransactionInfo>& transactionInfo,
                                  const Parameters& parameters) = 0;
    virtual bool TrackCustomEvent(const std::optional<std::string>& eventName, const Parameters& parameters) = 0;
    virtual bool HasEventDefinition(const std::optional<std::string>& eventName) = 0;
    virtual bool OnTutorialCompleted(const std::string& tutorialIdentifier) = 0;
    virtual void Disable() = 0;

    /// A strategy's events, with it as the sender.
    const TrackerStrategyBase::TrackEventHandler& UATrackEventStarted() const { return _started; }
    const TrackerStrategyBase::TrackEventHandler& UATrackEventEnded() const { return _ended; }

protected:
    TrackerStrategyBase::TrackEventHandler _started;
    TrackerStrategyBase::TrackEventHandler _ended;
};

class UATracker final : public UATrackerBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.UserAcquisition.UATracker";
    static constexpr std::string_view BundleVersionKey = "UASDK_BundleVersion";
    static constexpr std::string_view PREFS_APP_FIRST_INSTALLATION_TIME = "UA_App_First_Installation_Time";
    static constexpr std::string_view PREFS_IOS_CV_CONFIGURATION = "iOS_CV_Configuration";

    /// Without preferences the bundle version is kept in the engine's store. Null strategies are skipped. With
    /// `checkGameUpdated`, each session start compares the bundle version with the stored one.
    UATracker(std::shared_ptr<PreferencesBase> preferences, bool checkGameUpdated,
              std::shared_ptr<SKAdConversionValueAdapterBase> conversionValueAdapter, const StrategyArray& strategies);
    UATracker(std::shared_ptr<PreferencesBase> preferences, const StrategyArray& strategies)
        : UATracker(std::move(preferences), true, nullptr, strategies) {}
    UATracker(std::shared_ptr<PreferencesBase> preferences,
              std::shared_ptr<SKAdConversionValueAdapterBase> conversionValueAdapter, const StrategyArray& strategies)
        : UATracker(std::move(preferences), true, std::move(conversionValueAdapter), strategies) {}

    bool OnApplicationPaused() override;
    bool OnApplicationResumed() override;
    /// Refused without a bundle version. Starts every strategy, sends AppOpen, and checks for an update.
    void StartTrackingSession(const SessionStartSettings& settings) override;
    bool OnFTUECompleted() override;
    bool OnRegistration(Snid snid) override;
    bool OnLeveledUp(const std::string& level) override;
    bool OnGameUpdated() override;
    /// Refused without a currency, or for a revenue of zero.
    bool TrackPurchase(const std::optional<std::string>& currencyCode, double revenue,
                       const std::optional<TransactionInfo>& transactionInfo) override;
    /// Without currency and revenue.
    bool TrackPurchase(const std::string& transactionId) override;
    bool TrackPurchase(const std::optional<std::string>& currencyCode, base::Decimal revenue,
                       const std::optional<TransactionInfo>& transactionInfo) override;
    bool TrackCustomEvent(const std::optional<std::string>& eventName, const std::optional<std::string>& currencyCode,
                          double revenue, const std::optional<TransactionInfo>& transactionInfo,
                          const Parameters& parameters) override;
    bool TrackCustomEvent(const std::optional<std::string>& eventName, const Parameters& parameters) override;
    bool HasEventDefinition(const std::optional<std::string>& eventName) override;
    bool OnTutorialCompleted(const std::string& tutorialIdentifier) override;
    void Disable() override;

    const std::optional<SessionStartSettings>& Settings() const { return _sessionStartSettings; }
    const std::shared_ptr<SKAdConversionValueAdapterBase>& ConversionValueAdapter() const {
        return _skAdConversionValueAdapter;
    }

private:
    void OnDispose() override;
    bool Dispatch(std::string_view eventName, const std::optional<std::string>& currencyCode, double revenue,
                  const std::optional<TransactionInfo>& transactionInfo, const Parameters& parameters);
    /// One event of an operation, with what the operation logs.
    struct EventReport {
        std::string attempt;
        std::string_view success;
        std::string_view failure;
        std::string eventName;
        Parameters parameters;
        std::optional<std::string> currencyCode;
        double revenue = 0;
        std::optional<TransactionInfo> transactionInfo;
    };
    /// Traces the attempt and the success, or logs the failure when a strategy refused.
    bool Report(const EventReport& report);
    void CheckGameUpdated();
    std::string ReadBundleVersion() const;
    void WriteBundleVersion(const std::string& version);

    std::shared_ptr<PreferencesBase> _preferences;
    std::optional<SessionStartSettings> _sessionStartSettings;
    StrategyArray _strategies;
    std::vector<std::pair<base::Subscription, base::Subscription>> _chained;
    std::shared_ptr<SKAdConversionValueAdapterBase> _skAdConversionValueAdapter;
    SKAdConversionValueAdapterBase::ConversionConfiguration _skAdConversionConfiguration;
    bool _checkGameUpdated;
};

/// Accepts everything and does nothing; what it is given is not kept.
class StubUATracker final : public UATrackerBase {
public:
    StubUATracker(std::shared_ptr<PreferencesBase>, std::shared_ptr<SKAdConversionValueAdapterBase>,
                  const StrategyArray&) {}
    StubUATracker(std::shared_ptr<PreferencesBase>, const StrategyArray&) {}

    bool OnApplicationPaused() override { return true; }
    bool OnApplicationResumed() override { return true; }
    void StartTrackingSession(const SessionStartSettings&) override {}
    bool OnFTUECompleted() override { return true; }
    bool OnRegistration(Snid) override { return true; }
    bool OnLeveledUp(const std::string&) override { return true; }
    bool OnGameUpdated() override { return true; }
    bool TrackPurchase(const std::optional<std::string>&, double, const std::optional<TransactionInfo>&) override {
        return true;
    }
    bool TrackPurchase(const std::string&) override { return true; }
    bool TrackPurchase(const std::optional<std::string>&, base::Decimal,
                       const std::optional<TransactionInfo>&) override {
        return true;
    }
    bool TrackCustomEvent(const std::optional<std::string>&, const std::optional<std::string>&, double,
                          const std::optional<TransactionInfo>&, const Parameters&) override {
        return true;
    }
    bool TrackCustomEvent(const std::optional<std::string>&, const Parameters&) override { return true; }
    bool HasEventDefinition(const std::optional<std::string>&) override { return true; }
    bool OnTutorialCompleted(const std::string&) override { return true; }
    void Disable() override {}
};

/// The ways a player can register, for the static facade.
enum class RegistrationMethod : std::int32_t {
    Facebook = 1,
    Twitter = 13,
    Qorva = 18,
    Email = 19,
    GooglePlay = 21,
    Google = 21,
    Anonymous = 24,
    WindowsPhone = 33,
    AppleGameCenter = 36,
    GameCenter = 36,
    Steam = 37,
    AmazonGameCircle = 38,
    QorvaKindrel = 104,
};

constexpr auto EnumNames(RegistrationMethod) {
    using enum RegistrationMethod;
    return base::NameTable<RegistrationMethod>({{Facebook, "Facebook"},
                                                {Twitter, "Twitter"},
                                                {Qorva, "Qorva"},
                                                {Email, "Email"},
                                                {GooglePlay, "GooglePlay"},
                                                {Google, "Google"},
                                                {Anonymous, "Anonymous"},
                                                {WindowsPhone, "WindowsPhone"},
                                                {AppleGameCenter, "AppleGameCenter"},
                                                {GameCenter, "GameCenter"},
                                                {Steam, "Steam"},
                                                {AmazonGameCircle, "AmazonGameCircle"},
                                                {QorvaKindrel, "QorvaKindrel"}});
}

/// What the static facade starts its tracker with.
struct InitializationOptions {
    /// Keeps the three as given and reads the device's Android id.
    InitializationOptions(std::optional<std::string> qid, std::optional<std::string> gameId,
                          TrackerEnvironment environment);
    /// Checks all four; with one missing, keeps none. Otherwise reads the device's Android id.
    InitializationOptions(std::optional<std::string> qid, std::optional<std::string> gameId,
                          TrackerEnvironment environment, std::optional<std::string> gameBundleVersion);
    /// Checks all five; with one missing, keeps none.
    InitializationOptions(const std::optional<std::string>& qid, const std::optional<std::string>& gameId,
                          TrackerEnvironment environment, const std::optional<std::string>& gameBundleVersion,
                          const std::shared_ptr<PreferencesBase>& preferences);

    /// Made through the five-argument constructor, then given the log level: options without preferences, or
    /// without any of the other texts, give a clone that keeps nothing but the log level.
    InitializationOptions DeepClone() const;

    std::optional<std::string> QID;
    std::optional<std::string> GameID;
    TrackerEnvironment Environment = TrackerEnvironment::Sandbox;
    TrackerLogLevel LogLevel = TrackerLogLevel::Info;
    std::optional<std::string> AndroidID;
    std::optional<std::string> GameBundleVersion;
    std::shared_ptr<PreferencesBase> Preferences;
};

/// A process-wide entry point over one tracker, for an app without the kit's container. Main thread only. Every
/// operation but Initialize() answers false, after a logged error, while no tracker is held.
class Tracker {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.UserAcquisition.TrackerLog";
    static constexpr std::string_view CurrentVersion = kPackageVersion;

    /// False when a tracker is held already, and when its session was refused; then no tracker is held, and the
    /// strategies are left as they were, for another Initialize().
    static bool Initialize(const InitializationOptions& options, const StrategyArray& strategies);
    static bool Initialize(const InitializationOptions& options);
    /// Disposes the held tracker and its strategies: a later Initialize() needs new ones.
    static bool TearDown();
    static bool IsInitialized();

    static bool OnApplicationPaused();
    static bool OnApplicationResumed();
    static bool OnFTUECompleted();
    static bool OnLeveledUp(const std::string& level);
    static bool OnLeveledUp(std::int32_t level);
    static bool OnTutorialCompleted(const std::string& tutorialIdentifier);
    static bool OnRegistration(Snid snid);
    static bool OnRegistration(RegistrationMethod method);
    /// Refused for a text that is no network's name, exactly.
    static bool OnRegistration(const std::optional<std::string>& snid);
    static bool OnGameUpdated();
    static bool TrackPurchase(const std::optional<std::string>& currencyCode, double revenue,
                              const std::optional<TransactionInfo>& transactionInfo = {});
    static bool TrackPurchase(const std::string& transactionId);
    static bool TrackPurchase(const std::optional<std::string>& currencyCode, base::Decimal revenue,
                              const std::optional<TransactionInfo>& transactionInfo);
    static bool TrackCustomEvent(const std::optional<std::string>& eventName, const Parameters& parameters);
    static bool TrackCustomEvent(const std::optional<std::string>& eventName,
                                 const std::optional<std::string>& currencyCode, double revenue,
                                 const std::optional<TransactionInfo>& transactionInfo, const Parameters& parameters);
    static bool HasEventDefinition(const std::optional<std::string>& eventName);

private:
    static bool Start(std::shared_ptr<UATracker> tracker, const InitializationOptions& options);
    static std::shared_ptr<UATracker> Held(std::string_view operation);
};

}  // namespace Qorva::UserAcquisition
