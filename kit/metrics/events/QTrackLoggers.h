// The feature loggers of the typed events: one per area (visit, install, social, demographics, guilds, graph, terms
// of service, messaging, locale, economy, in-app purchase, attribution), each a guarded bridge from its events to the
// track service over the package's shared state.
#pragma once

#include <atomic>
#include <tuple>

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
/// Logging a QTrackInAppGiftingEvent is deprecated and will be removed in future versions: log the equal
/// QTrackPlayerGiftAction instead. Both work.
class QTrackSocialBase : public QTrackBase,
                         public QTrackLogs<QTrackInAppGiftingEvent>,
                         public QTrackLogs<QTrackPlayerGiftAction> {
public:
    using QTrackLogs<QTrackInAppGiftingEvent>::LogEvent;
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

template <typename TEvent>
struct QTrackTextsRow {
    QTrackLoggerTexts texts;
};

/// One row for each kind of event that a logger takes. A logger of a kind without a row does not compile.
inline constexpr std::tuple kQTrackLoggerTexts{
    QTrackTextsRow<QTrackAdjustAttributionEvent>{{"QTrackAdjust was already disposed when calling LogEvent",
                                                  "QTrackAdjust: LogEvent with QTrackAdjustAttributionEvent called"}},
    QTrackTextsRow<QTrackTermsOfServiceAction>{
        {"QTrackTermsOfService was already disposed when calling LogEvent",
         "QTrackTermsOfService: LogEvent with QTrackTermsOfServiceAction called"}},
    QTrackTextsRow<QTrackGameEconomyAction>{{"QTrackEconomy was already disposed when calling LogEvent",
                                             "QTrackEconomy: LogEvent with QTrackGameEconomyAction called"}},
    QTrackTextsRow<QTrackPlayerGraphAction>{{"QTrackGraph was already disposed when calling LogEvent",
                                             "QTrackGraph: LogEvent with QTrackFriendListEvent called"}},
    QTrackTextsRow<QTrackInAppPurchaseEvent>{{"InAppPurchase was already disposed when calling LogEvent",
                                              "InAppPurchase: LogEvent with QTrackInAppPurchaseEvent called"}},
    QTrackTextsRow<QTrackDeviceNotificationAction>{
        {"QTrackMessaging was already disposed when calling LogEvent",
         "QTrackMessaging: LogEvent with QTrackDeviceNotificationAction called"}},
    QTrackTextsRow<QTrackGuildEvent>{{"QTrackGuilds was already disposed when calling LogEvent",
                                      "QTrackGuilds: LogEvent with QTrackGuildEvent called"}},
    QTrackTextsRow<QTrackPlayerDemographicsData>{
        {"QTrackPlayerDemographics was already disposed when calling LogEvent",
         "QTrackPlayerDemographics: LogEvent with QTrackPlayerDemographicsData called"}},
    QTrackTextsRow<QTrackDeviceLocaleEvent>{{"QTrackDeviceLocaleEvent was already disposed when calling LogEvent",
                                             "QTrackLocale: LogEvent with QTrackDeviceLocaleEvent called"}},
    QTrackTextsRow<QTrackGameLocaleEvent>{{"QTrackGameLocaleEvent was already disposed when calling LogEvent",
                                           "QTrackLocale: LogEvent with QTrackGameLocaleEvent called"}},
    QTrackTextsRow<QTrackPlayerActiveEvent>{{"QTrackVisit was already disposed when calling LogEvent",
                                             "QTrackVisit: LogEvent with QTrackPlayerActiveEvent called"}},
    QTrackTextsRow<QTrackPlayerAuthEvent>{{"QTrackInstall was already disposed when calling LogEvent",
                                           "QTrackInstall: LogEvent with QTrackPlayerAuthEvent called"}},
    QTrackTextsRow<QTrackInAppGiftingEvent>{{"QTrackSocial was already disposed when calling LogEvent",
                                             "QTrackSocial: LogEvent with QTrackInAppGiftingEvent called"}},
    QTrackTextsRow<QTrackPlayerGiftAction>{{"QTrackSocial was already disposed when calling LogEvent",
                                            "QTrackSocial: LogEvent with QTrackPlayerGiftAction called"}},
};

template <typename TEvent>
constexpr const QTrackLoggerTexts& TextsOf() {
    return std::get<QTrackTextsRow<TEvent>>(kQTrackLoggerTexts).texts;
}
/// The trace of a logger's construction, if it has one.
std::string_view ConstructedTrace(std::string_view typeName);

/// The one algorithm of every feature logger, which logs under its own category.
class QTrackFeature {
public:
    using LogOf = const LoggerBase& (*)();

protected:
    /// Without a shared state, a precondition fails and every event is refused.
    QTrackFeature(std::shared_ptr<QTrackSharedState> sharedState, std::string_view typeName, LogOf log);

    /// The checks shared by every kind of event.
    bool MaySend(const QTrackLoggerTexts& texts, bool isDisposed) const;
    /// Hands over an event that passed the checks; a failed conversion is logged, and gives false.
    bool Send(const QTrackEvent& event, const QTrackLoggerTexts& texts) const;

    std::shared_ptr<QTrackSharedState> _sharedState;
    LogOf _log;
};

template <typename TBase>
class QTrackFeatureOf : public TBase, protected QTrackFeature {
public:
    QTrackFeatureOf(std::shared_ptr<QTrackSharedState> sharedState, std::string_view typeName, LogOf log)
        : QTrackFeature(std::move(sharedState), typeName, log) {}
};

/// Implements the logging of one kind of event.
template <typename TBase, typename TEvent>
class QTrackSends : public TBase {
public:
    using TBase::LogEvent;
    using TBase::TBase;
    bool LogEvent(const TEvent& event) override {
        return this->MaySend(TextsOf<TEvent>(), this->IsDisposed()) && this->Send(event, TextsOf<TEvent>());
    }
};

template <typename TBase, typename... TEvents>
struct QTrackSendsAll {
    using Type = TBase;
};

template <typename TBase, typename TEvent, typename... TRest>
struct QTrackSendsAll<TBase, TEvent, TRest...> {
    using Type = typename QTrackSendsAll<QTrackSends<TBase, TEvent>, TRest...>::Type;
};

/// A feature logger: its name, its base, and the kinds of event it sends.
template <base::FixedString Name, typename TBase, typename... TEvents>
class QTrackLogger final : public QTrackSendsAll<QTrackFeatureOf<TBase>, TEvents...>::Type {
public:
    static constexpr std::string_view kTypeName = Name.View();

    explicit QTrackLogger(std::shared_ptr<QTrackSharedState> sharedState)
        : QTrackSendsAll<QTrackFeatureOf<TBase>, TEvents...>::Type(std::move(sharedState), kTypeName,
                                                                   &Log<QTrackLogger>::Instance) {
        if (const auto entry = Entry()) *entry = this;
    }
    ~QTrackLogger() {
        if (const auto entry = Entry(); entry && *entry == this) *entry = nullptr;
    }

private:
    /// Where the core finds this logger, for the two that it calls itself.
    TBase** Entry() const {
        if (!this->_sharedState) return nullptr;
        if constexpr (std::is_same_v<TBase, QTrackVisitBase>) return &this->_sharedState->Visit;
        if constexpr (std::is_same_v<TBase, QTrackInstallBase>) return &this->_sharedState->Install;
        return nullptr;
    }
};

// In the order that the package makes them. The guild and messaging loggers take any of their events, each of which
// converts itself; a purchase without a provider is refused with "LogEvent failed".
using QTrackAdjust = QTrackLogger<"Qorva.Metrics.QTrack.QTrackAdjust", QTrackAdjustBase, QTrackAdjustAttributionEvent>;
using QTrackTermsOfService =
    QTrackLogger<"Qorva.Metrics.QTrack.QTrackTermsOfService", QTrackTermsOfServiceBase, QTrackTermsOfServiceAction>;
using QTrackEconomy = QTrackLogger<"Qorva.Metrics.QTrack.QTrackEconomy", QTrackEconomyBase, QTrackGameEconomyAction>;
using QTrackGraph = QTrackLogger<"Qorva.Metrics.QTrack.QTrackGraph", QTrackGraphBase, QTrackPlayerGraphAction>;
using QTrackInAppPurchase =
    QTrackLogger<"Qorva.Metrics.QTrack.QTrackInAppPurchase", QTrackInAppPurchaseBase, QTrackInAppPurchaseEvent>;
using QTrackMessaging =
    QTrackLogger<"Qorva.Metrics.QTrack.QTrackMessaging", QTrackMessagingBase, QTrackDeviceNotificationAction>;
using QTrackGuilds = QTrackLogger<"Qorva.Metrics.QTrack.QTrackGuilds", QTrackGuildsBase, QTrackGuildEvent>;
using QTrackLocale =
    QTrackLogger<"Qorva.Metrics.QTrack.QTrackLocale", QTrackLocaleBase, QTrackDeviceLocaleEvent, QTrackGameLocaleEvent>;
using QTrackVisit = QTrackLogger<"Qorva.Metrics.QTrack.QTrackVisit", QTrackVisitBase, QTrackPlayerActiveEvent>;
using QTrackInstall = QTrackLogger<"Qorva.Metrics.QTrack.QTrackInstall", QTrackInstallBase, QTrackPlayerAuthEvent>;
using QTrackSocial = QTrackLogger<"Qorva.Metrics.QTrack.QTrackSocial", QTrackSocialBase, QTrackInAppGiftingEvent,
                                  QTrackPlayerGiftAction>;

/// Refuses a record without all three source texts, and writes the app id into its SourceAppId.
class QTrackDemographics final : public QTrackFeatureOf<QTrackDemographicsBase> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.QTrack.QTrackDemographics";
    explicit QTrackDemographics(std::shared_ptr<QTrackSharedState> sharedState);
    bool LogEvent(QTrackPlayerDemographicsData& event) override;
};

}  // namespace Qorva::QTrack
