// The feature loggers of the typed events: one per area (visit, install, social, demographics, guilds, graph, terms
// of service, messaging, locale, economy, in-app purchase, attribution), each a guarded bridge from its events to the
// track service over the package's shared state.
#pragma once

#include <atomic>

#include "kit/foundation/preferences/PreferencesBase.h"
#include "kit/foundation/util/Disposable.h"
#include "kit/logger/Log.h"
#include "kit/metrics/events/QTrackEvents.h"
#include "kit/services/common/ServicesCommonPackage.h"
#include "kit/services/track/TrackServiceBase.h"

namespace Qorva::QTrack {

inline constexpr std::string_view kPackageName = "Qorva.Metrics.QTrack";
inline constexpr std::string_view kPackageVersion = "2.1.2";

struct QTrackSettings {
    static constexpr std::string_view kTypeName = "Qorva.Metrics.QTrack.QTrackSettings";

    /// After a failed precondition, the builder keeps neither text.
    struct Builder {
        Builder(const std::optional<std::string>& appId, const std::optional<std::string>& appVersion);
        /// A copy of all three values; without settings, a precondition fails and the builder holds none.
        explicit Builder(const std::shared_ptr<const QTrackSettings>& settings);
        QTrackSettings Build() const { return {AppId, AppVersion, DisableDataModelTwoTracking}; }

        std::optional<std::string> AppId;
        std::optional<std::string> AppVersion;
        bool DisableDataModelTwoTracking = false;
    };

    /// The suffix of the package's own preference keys.
    std::optional<std::string> AppId;
    std::optional<std::string> AppVersion;
    /// Carried; nothing reads it.
    bool DisableDataModelTwoTracking = false;
};

class QTrackVisitBase;
class QTrackInstallBase;

/// What the core and the loggers share. Its references are borrowed. The lifecycle and authentication handlers write
/// its flag on whatever thread raises them, so it is atomic.
class QTrackSharedState final : public Disposable {
public:
    /// With one missing, a precondition fails and none is kept.
    QTrackSharedState(std::shared_ptr<const QTrackSettings> settings, std::shared_ptr<Track::TrackServiceBase> track,
                      std::shared_ptr<PreferencesBase> preferences,
                      std::shared_ptr<ServicesCommonPackageBase> servicesCommon);

    /// "Qorva_Metrics_QTrack_" + the sub-key + "_" + the app id.
    std::string GetPrefsKey(std::string_view subKey) const;

    std::shared_ptr<const QTrackSettings> Settings;
    std::shared_ptr<Track::TrackServiceBase> TrackService;
    std::shared_ptr<PreferencesBase> Preferences;
    std::shared_ptr<ServicesCommonPackageBase> ServicesCommon;
    /// Between the core's app start and its shutdown; the loggers refuse events otherwise.
    std::atomic<bool> HasStarted = false;
    // Each of those loggers enters itself as it is made, and leaves as it is destroyed.
    QTrackVisitBase* Visit = nullptr;
    QTrackInstallBase* Install = nullptr;
};

/// The base of the core and the loggers.
class QTrackBase : public Disposable {};

/// A feature logger refuses an event once disposed and before the app has started; otherwise it hands the event to
/// the track service and answers true, without waiting for what the service makes of it. Nothing throws.
template <typename TEvent>
class QTrackLogs {
public:
    virtual bool LogEvent(const TEvent& event) = 0;

protected:
    ~QTrackLogs() = default;
};

class QTrackVisitBase : public QTrackBase, public QTrackLogs<QTrackPlayerActiveEvent> {};
class QTrackInstallBase : public QTrackBase, public QTrackLogs<QTrackPlayerAuthEvent> {};
#define QORVA_QTRACK_GIFTING_DEPRECATED                                                                              \
    [[deprecated(                                                                                                    \
        "LogEvent for QTrackInAppGifting is deprecated and will be removed in future versions. Please use LogEvent " \
        "for QTrackPlayerGiftAction instead.")]]

/// Both overloads work; the compiler warns of a call of the gifting one.
class QTrackSocialBase : public QTrackBase, public QTrackLogs<QTrackPlayerGiftAction> {
public:
    QORVA_QTRACK_GIFTING_DEPRECATED virtual bool LogEvent(const QTrackInAppGiftingEvent& event) = 0;
    using QTrackLogs<QTrackPlayerGiftAction>::LogEvent;
};
/// It writes the app id into the record's SourceAppId.
class QTrackDemographicsBase : public QTrackBase {
public:
    virtual bool LogEvent(QTrackPlayerDemographicsData& event) = 0;
};
class QTrackGuildsBase : public QTrackBase, public QTrackLogs<QTrackGuildEvent> {};
class QTrackGraphBase : public QTrackBase, public QTrackLogs<QTrackPlayerGraphAction> {};
class QTrackTermsOfServiceBase : public QTrackBase, public QTrackLogs<QTrackTermsOfServiceAction> {};
class QTrackMessagingBase : public QTrackBase, public QTrackLogs<QTrackDeviceNotificationAction> {};
class QTrackLocaleBase : public QTrackBase,
                         public QTrackLogs<QTrackDeviceLocaleEvent>,
                         public QTrackLogs<QTrackGameLocaleEvent> {
public:
    using QTrackLogs<QTrackDeviceLocaleEvent>::LogEvent;
    using QTrackLogs<QTrackGameLocaleEvent>::LogEvent;
};
class QTrackEconomyBase : public QTrackBase, public QTrackLogs<QTrackGameEconomyAction> {};
class QTrackInAppPurchaseBase : public QTrackBase, public QTrackLogs<QTrackInAppPurchaseEvent> {};
class QTrackAdjustBase : public QTrackBase, public QTrackLogs<QTrackAdjustAttributionEvent> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.QTrack.QTrackAdjustBase";
};

/// What a logger says about one kind of event.
struct QTrackLoggerTexts {
    std::string_view disposed;
    std::string_view sending;
};

/// The one algorithm of every feature logger, which logs under its own category: an event is refused once the
/// logger is disposed and before the app has started; otherwise it goes to the track service.
class QTrackFeature {
protected:
    using LogOf = const LoggerBase& (*)();

    /// Without a shared state, a precondition fails and every event is refused. A logger that has a construction
    /// trace gives it.
    QTrackFeature(std::shared_ptr<QTrackSharedState> sharedState, LogOf log, std::string_view constructedTrace = {});

    /// The checks shared by every kind of event.
    bool MaySend(const QTrackLoggerTexts& texts, bool isDisposed) const;
    /// Hands over an event that passed the checks; a failed conversion is logged, and gives false.
    bool Hand(const QTrackEvent& event, const QTrackLoggerTexts& texts) const;
    bool Send(const QTrackEvent& event, const QTrackLoggerTexts& texts, bool isDisposed) const {
        return MaySend(texts, isDisposed) && Hand(event, texts);
    }

    std::shared_ptr<QTrackSharedState> _sharedState;
    LogOf _log;
};

/// A feature logger of one kind of event, which says `texts` about it.
template <typename TBase, typename TEvent>
class QTrackLogger : public TBase, private QTrackFeature {
public:
    bool LogEvent(const TEvent& event) override { return Send(event, _texts, this->IsDisposed()); }

protected:
    QTrackLogger(std::shared_ptr<QTrackSharedState> sharedState, LogOf log, QTrackLoggerTexts texts,
                 std::string_view constructedTrace = {})
        : QTrackFeature(std::move(sharedState), log, constructedTrace), _texts(texts) {}

    using QTrackFeature::_sharedState;

private:
    QTrackLoggerTexts _texts;
};

// In the order that the package makes them. The guild and messaging loggers take any of their events, each of which
// converts itself; a purchase without a provider is refused with "LogEvent failed".

class QTrackAdjust final : public QTrackLogger<QTrackAdjustBase, QTrackAdjustAttributionEvent> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.QTrack.QTrackAdjust";
    explicit QTrackAdjust(std::shared_ptr<QTrackSharedState> sharedState);
};

class QTrackTermsOfService final : public QTrackLogger<QTrackTermsOfServiceBase, QTrackTermsOfServiceAction> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.QTrack.QTrackTermsOfService";
    explicit QTrackTermsOfService(std::shared_ptr<QTrackSharedState> sharedState);
};

class QTrackEconomy final : public QTrackLogger<QTrackEconomyBase, QTrackGameEconomyAction> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.QTrack.QTrackEconomy";
    explicit QTrackEconomy(std::shared_ptr<QTrackSharedState> sharedState);
};

class QTrackGraph final : public QTrackLogger<QTrackGraphBase, QTrackPlayerGraphAction> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.QTrack.QTrackGraph";
    explicit QTrackGraph(std::shared_ptr<QTrackSharedState> sharedState);
};

class QTrackInAppPurchase final : public QTrackLogger<QTrackInAppPurchaseBase, QTrackInAppPurchaseEvent> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.QTrack.QTrackInAppPurchase";
    explicit QTrackInAppPurchase(std::shared_ptr<QTrackSharedState> sharedState);
};

class QTrackMessaging final : public QTrackLogger<QTrackMessagingBase, QTrackDeviceNotificationAction> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.QTrack.QTrackMessaging";
    explicit QTrackMessaging(std::shared_ptr<QTrackSharedState> sharedState);
};

class QTrackGuilds final : public QTrackLogger<QTrackGuildsBase, QTrackGuildEvent> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.QTrack.QTrackGuilds";
    explicit QTrackGuilds(std::shared_ptr<QTrackSharedState> sharedState);
};

/// Refuses a record without all three source texts, and writes the app id into its SourceAppId.
class QTrackDemographics final : public QTrackDemographicsBase, private QTrackFeature {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.QTrack.QTrackDemographics";
    explicit QTrackDemographics(std::shared_ptr<QTrackSharedState> sharedState);
    bool LogEvent(QTrackPlayerDemographicsData& event) override;
};

class QTrackLocale final : public QTrackLocaleBase, private QTrackFeature {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.QTrack.QTrackLocale";
    explicit QTrackLocale(std::shared_ptr<QTrackSharedState> sharedState);
    bool LogEvent(const QTrackDeviceLocaleEvent& event) override;
    bool LogEvent(const QTrackGameLocaleEvent& event) override;
};

/// Enters itself into the shared state, where the core finds it, and leaves as it is destroyed.
class QTrackVisit final : public QTrackLogger<QTrackVisitBase, QTrackPlayerActiveEvent> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.QTrack.QTrackVisit";
    explicit QTrackVisit(std::shared_ptr<QTrackSharedState> sharedState);
    ~QTrackVisit() override;
};

/// Enters itself into the shared state, where the core finds it, and leaves as it is destroyed.
class QTrackInstall final : public QTrackLogger<QTrackInstallBase, QTrackPlayerAuthEvent> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.QTrack.QTrackInstall";
    explicit QTrackInstall(std::shared_ptr<QTrackSharedState> sharedState);
    ~QTrackInstall() override;
};

class QTrackSocial final : public QTrackSocialBase, private QTrackFeature {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.QTrack.QTrackSocial";
    explicit QTrackSocial(std::shared_ptr<QTrackSharedState> sharedState);
    QORVA_QTRACK_GIFTING_DEPRECATED bool LogEvent(const QTrackInAppGiftingEvent& event) override;
    bool LogEvent(const QTrackPlayerGiftAction& event) override;
};

#undef QORVA_QTRACK_GIFTING_DEPRECATED

}  // namespace Qorva::QTrack
