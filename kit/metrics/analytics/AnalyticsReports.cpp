// The reports at authentication, at a new version's first session, and of the language, purchases, crashes and
// prepared events.
#include "base/errors/Exception.h"
#include "base/values/Saturate.h"
#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/foundation/util/TimeUtil.h"
#include "kit/foundation/values/PackageInfo.h"
#include "kit/logger/Log.h"
#include "kit/metrics/analytics/AnalyticsService.h"
#include "kit/metrics/events/QTrackEvents.h"
#include "platform/engine/SystemInfo.h"

namespace Qorva::Analytics {
namespace {

using ServiceLog = Log<AnalyticsService>;

constexpr std::string_view kIsoCurrencies =
    "AED AFN ALL AMD ANG AOA ARS AUD AWG AZN BAM BBD BDT BGN BHD BIF BMD BND BOB BOV BRL BSD BTN BWP BYR BZD CAD CDF "
    "CHE CHF CHW CLF CLP CNY COP COU CRC CUC CUP CVE CZK DJF DKK DOP DZD EGP ERN ETB EUR FJD FKP GBP GEL GHS GIP GMD "
    "GNF GTQ GYD HKD HNL HRK HTG HUF IDR ILS INR IQD IRR ISK JMD JOD JPY KES KGS KHR KMF KPW KRW KWD KYD KZT LAK LBP "
    "LKR LRD LSL LYD MAD MDL MGA MKD MMK MNT MOP MRO MUR MVR MWK MXN MXV MYR MZN NAD NGN NIO NOK NPR NZD OMR PAB PEN "
    "PGK PHP PKR PLN PYG QAR RON RSD RUB RWF SAR SBD SCR SDG SEK SGD SHP SLL SOS SRD SSP STD SYP SZL THB TJS TMT TND "
    "TOP TRY TTD TWD TZS UAH UGX USD USN USS UYI UYU UZS VEF VND VUV WST XAF XAG XAU XBA XBB XBC XBD XCD XDR XFU XOF "
    "XPD XPF XPT XSU XTS XUA XXX YER ZAR ZMW CNH CNT GGP JEP IMP KID SLS PRB TVD BTC XBT ";

std::string_view TriStateText(TriState state, std::string_view whenFalse, std::string_view whenTrue) {
    return state == TriState::False ? whenFalse : state == TriState::True ? whenTrue : "unknown";
}

std::int32_t NowTimestamp(base::DateTime now) {
    return base::SaturatingCast<std::int32_t>(TimeUtil::DateTimeToTimestamp(now));
}

}  // namespace

bool AnalyticsService::CheckCurrency(std::string_view currency) {
    if (currency.empty()) return false;
    if (_isoCurrencies.empty())
        for (std::size_t i = 0; i + 3 <= kIsoCurrencies.size(); i += 4)
            _isoCurrencies.emplace(kIsoCurrencies.substr(i, 3));
    return _isoCurrencies.contains(currency);
}

void AnalyticsService::TrackVisitIfDue() {
    const base::DateTime now = _sharedState->UtcNow();
    if (_lastDauTimeUtc + _sharedState->settings->betweenVisitLogTimeSpan > now) return;
    const std::string channel = _authenticatedSnid ? base::NameOf(*_authenticatedSnid) : std::string();
    Send(Track::VisitArgs{.isActive = _afterStartInteractive, .channel = channel}, "LogVisit", channel);
    _lastDauTimeUtc = now;
}

void AnalyticsService::TrackInstall(Snid snid) {
    const std::string channel = base::NameOf(snid);
    const std::int32_t installed = GetTimestamp("installed_utc_timestamp");
    Send(Track::InstallArgs{.channel = channel,
                            .overrideFromTime =
                                installed != 0 ? std::optional(TimestampToDateTimeUtc(installed)) : std::nullopt},
         "LogInstall", channel,
         [preferences = _sharedState->preferences, key = GetPrefsKey("installed")] { preferences->SetInt(key, 1); });
}

void AnalyticsService::TrackKeyedReport(std::string_view key, base::TimeSpan interval, std::int32_t now,
                                        const Track::TrackCallArgs& call, std::string actionName,
                                        std::string parameter) {
    const auto wholeSeconds = std::chrono::duration_cast<std::chrono::seconds>(interval).count();
    if (static_cast<std::int64_t>(now) < GetTimestamp(key) + wholeSeconds) return;
    Send(call, std::move(actionName), std::move(parameter),
         [preferences = _sharedState->preferences, prefsKey = GetPrefsKey(key), now] {
             preferences->SetInt(prefsKey, now);
         });
}

void AnalyticsService::TrackAssociate() {
    const std::string environment = base::NameOf(_sharedState->settings->environment);
    const std::string limit(TriStateText(DeviceInformation::IsAdTrackingEnabled(), "true", "false"));
    const std::pair<std::string, std::string_view> identifiers[] = {
        {DeviceInformation::AndroidId(), "Android_id"}, {DeviceInformation::GoogleAdvertisingId(), "Google_aid"}};
    for (const auto& [identifier, category] : identifiers)
        Send(Track::AssociateArgs{.attribute = "unique_device_identifier",
                                  .value1 = identifier,
                                  .taxonomy = Track::Taxonomy(limit, std::string(kClientVersion), environment,
                                                              std::string(category), "Client")},
             "LogAssociate", "unique_device_identifier");
    const std::string screen =
        std::to_string(DeviceInformation::ScreenWidth()) + "*" + std::to_string(DeviceInformation::ScreenHeight());
    Send(Track::AssociateArgs{.attribute = "screen_details",
                              .value1 = "",
                              .taxonomy = Track::Taxonomy(
                                  std::nullopt, std::nullopt, screen,
                                  std::to_string(base::SaturatingCast<std::int32_t>(DeviceInformation::ScreenDpi())))},
         "LogAssociate", "screen_details");
    Send(Track::CountArgs{.counter = "device_name",
                          .value = 1,
                          .taxonomy = Track::Taxonomy(std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                      DeviceInformation::DeviceName()),
                          .attribute = _sharedState->sessionId},
         "LogCount", "device_name");
}

bool AnalyticsService::OnUserAuthenticated(Snid snid) {
    if (!CheckReady("OnUserAuthenticated") ||
        !Preconditions::False(_authenticatedSnid.has_value(), "OnUserAuthenticated() has been called twice."))
        return false;
    return Guarded("OnUserAuthenticated() failed", [&] {
        ServiceLog::Trace("Analytics Service: OnUserAuthenticated('{0}')", snid);
        _authenticatedSnid = snid;
        const auto& settings = *_sharedState->settings;
        const std::int32_t now = NowTimestamp(_sharedState->UtcNow());

        if (_sharedState->preferences->GetInt(GetPrefsKey("installed")) == 0) TrackInstall(snid);
        TrackVisitIfDue();
        const std::string locale = DeviceInformation::LocaleCode();
        TrackKeyedReport(
            "language_utc_timestamp", settings.betweenLanguageLogTimeSpan, now,
            Track::LanguageArgs{.language = locale, .taxonomy = Track::Taxonomy("os_locale"), .isChanged = false},
            "LogLanguage", locale);
        const Demographic& demographic = *settings.demographic;
        TrackKeyedReport("demographic", settings.betweenDemographicLogTimeSpan, now,
                         Track::DemographicArgs{.age = demographic.age,
                                                .firstName = demographic.firstName,
                                                .lastName = demographic.lastName,
                                                .userName = demographic.userName,
                                                .gender = Track::TrackEnums::StringToGender(demographic.gender),
                                                .email = demographic.email,
                                                .locale = demographic.locale,
                                                .timezone = demographic.timezone,
                                                .ageMax = demographic.ageMax,
                                                .ageMin = demographic.ageMin,
                                                .birthdate = demographic.birthdate,
                                                .city = demographic.city,
                                                .state = demographic.state,
                                                .country = demographic.country,
                                                .zip = demographic.zipcode,
                                                .ip = demographic.ip,
                                                .ipCountry = demographic.ipCountry,
                                                .phone = demographic.phone,
                                                .pictureUrl = demographic.pictureUrl,
                                                .emailStatus = demographic.emailStatus,
                                                .education = demographic.education},
                         "Demographic", "");
        if (!_skuLogged) {
            Send(Track::CountArgs{.counter = "sku",
                                  .value = 1,
                                  .taxonomy =
                                      Track::Taxonomy(settings.appVersion, DeviceInformation::OperatingSystem(),
                                                      _sharedState->cachedDeviceModel, _sharedState->cachedCarrierName,
                                                      DeviceInformation::ConnectionType()),
                                  .attribute = _sharedState->sessionId},
                 "LogCount", "sku");
            _skuLogged = true;
        }
        TrackKeyedReport(
            "notification", settings.betweenNotificationLogTimeSpan, now,
            Track::CountArgs{
                .counter = "notification",
                .value = 1,
                .taxonomy = Track::Taxonomy(
                    "game", "push_notif", "all",
                    std::string(
                        TriStateText(DeviceInformation::AreRemoteNotificationsEnabled(), "disabled", "enabled")),
                    std::string(TriStateText(DeviceInformation::AreNotificationsDisplayed(), "hidden", "displayed"))),
                .attribute = _sharedState->sessionId},
            "LogCount", "notification");
        TrackAssociate();

        _hooks->RaiseUserAuthenticated(snid);
        InternalHeartBeat(false);
        return true;
    });
}

void AnalyticsService::TrackPackageVersions() {
    const auto& preferences = _sharedState->preferences;
    const std::string key = GetPrefsKey("package_tracking_app_version");
    const std::string& appVersion = _sharedState->settings->appVersion;
    if (preferences->HasKey(key) && preferences->GetString(key) == appVersion) return;
    const auto count = [&](Track::Taxonomy taxonomy) {
        Send(Track::CountArgs{.counter = "package_version",
                              .value = 1,
                              .taxonomy = std::move(taxonomy),
                              .attribute = _sharedState->sessionId},
             "LogCount", "package_version");
    };
    for (const PackageInfo& package : PackageInfo::All()) {
        try {
            const bool own = package.packageName.starts_with("Qorva.");
            count(Track::Taxonomy(std::string(package.packageName), std::string(package.packageVersion),
                                  own ? std::optional<std::string>("csharp") : std::nullopt, own ? "qdk" : "3p_sdk"));
        } catch (...) {
            ServiceLog::Error(std::current_exception(), "Exception while tracking package version");
        }
    }
    count(Track::Taxonomy("engine_3d", engine::SystemInfo::Get().engineVersion, std::nullopt, "3p_sdk"));
    preferences->SetString(key, appVersion);
    preferences->Save();
}

bool AnalyticsService::OnSetGameLanguage(std::string_view inGameLanguage, std::string_view localeType) {
    if (!CheckReady("OnSetGameLanguage") ||
        !Preconditions::NotNullOrEmpty(inGameLanguage,
                                       "OnSetGameLanguage() has been called with an empty or null inGameLocale."))
        return false;
    return Guarded("OnSetGameLanguage() failed", [&] {
        ServiceLog::Trace("Analytics Service: OnSetGameLanguage('{0}')", inGameLanguage);
        const std::string locale(inGameLanguage);
        if (_sampler->ShouldTrackGameLanguage()) {
            Send(Track::LanguageArgs{.language = locale, .taxonomy = Track::Taxonomy("game_locale"), .isChanged = true},
                 "LogLanguage", locale);
            const std::string type = localeType.empty() ? "game_ui_lang" : std::string(localeType);
            Send(Track::CountArgs{.counter = "locale", .value = 1, .taxonomy = Track::Taxonomy(locale, type)},
                 "LogCount", "locale");
            QTrack::QTrackGameLocaleEvent event;
            event.LocaleType = type;
            event.Locale = locale;
            LogEvent(event.ToTrackEvent());
        }
        _hooks->RaiseSetGameLanguage(locale);
        InternalHeartBeat(false);
        return true;
    });
}

bool AnalyticsService::OnSuccessfulPurchase(const TransactionInfo& transactionInfo, std::string_view localCurrency,
                                            double priceInLocalCurrency, std::string_view gameCurrency,
                                            double amountOfGameCurrencyPurchased, double priceInUSD) {
    MultiPreconditions checks;
    if (!checks.CheckForFailure(CheckNotDisposed("OnSuccessfulPurchase"))) return false;
    checks.CheckForFailure(CheckStarted("OnSuccessfulPurchase"));
    checks.NotNullOrEmpty(transactionInfo.transactionId,
                          "Transaction info or transaction Id has not been set during OnSuccessfulPurchase() call.");
    checks.True(CheckCurrency(localCurrency), "Currency '{0}' is not correct during OnSuccessfulPurchase() call.",
                localCurrency);
    checks.True(priceInLocalCurrency > 0, "Local currency price '{0}' must be strictly positive.",
                priceInLocalCurrency);
    checks.NotNullOrEmpty(gameCurrency, "Game currency has not been set during OnSuccessfulPurchase() call.");
    checks.True(amountOfGameCurrencyPurchased > 0, "Amount of game currency '{0}' must be strictly positive.",
                amountOfGameCurrencyPurchased);
    checks.True(priceInUSD > 0, "Product price '{0}' must be strictly positive.", priceInUSD);
    if (!checks.IsSuccessful()) return false;
    return Guarded("OnSuccessfulPurchase() failed", [&] {
        ServiceLog::Trace("Analytics Service: OnSuccessfulPurchase('{0}', '{1}', '{2}', '{3}', '{4}', '{5}')",
                          *transactionInfo.transactionId, localCurrency, priceInLocalCurrency, gameCurrency,
                          amountOfGameCurrencyPurchased, priceInUSD);
        Send(Track::PaymentArgs{.amount1 = base::SaturatingCast<std::int32_t>(amountOfGameCurrencyPurchased),
                                .currency1 = std::string(gameCurrency),
                                .provider = Track::Provider::Android,
                                .transId = transactionInfo.transactionId,
                                .amount2 = base::SaturatingCast<std::int32_t>(priceInLocalCurrency)},
             "LogPayment", *transactionInfo.transactionId);
        _hooks->RaiseSuccessfulPurchase(transactionInfo, localCurrency, priceInLocalCurrency, gameCurrency,
                                        amountOfGameCurrencyPurchased, priceInUSD);
        InternalHeartBeat(false);
        return true;
    });
}

bool AnalyticsService::OnCrash(std::string_view crashInfo) {
    if (!CheckNotDisposed("OnCrash")) return false;
    return Guarded("OnCrash() failed", [&] {
        const std::string info = crashInfo.empty() ? "None" : std::string(crashInfo);
        ServiceLog::Trace("Analytics Service: OnCrash('{0}')", info);
        const bool started = _sharedState->hasStarted;
        const double duration =
            _startSessionUtc == kZeroUtcValue ? 0 : base::TotalSeconds(_sharedState->UtcNow() - _startSessionUtc);
        if (const auto& facade = _sharedState->LogServiceFacade()) {
            Adapters::LogCrashBuilder builder;
            _sharedState->FillBuilder(builder);
            builder.crashInfo = info;
            builder.sessionDuration = duration;
            builder.category = "crash";
            facade->LogCrash(builder);
        } else {
            Send(Track::CountArgs{.counter = "crash",
                                  .value = base::SaturatingCast<std::int32_t>(duration),
                                  .taxonomy = Track::Taxonomy("error", std::nullopt, std::nullopt, std::nullopt,
                                                              _sharedState->settings->appVersion),
                                  .attribute = info},
                 "LogCount", "crash");
        }
        // The session keys are written, and saved, only after the start. Before it they still hold the previous
        // run's session; writing them then, as after it, would put this run's empty session (no start, no id) over
        // it, so that the start could neither close nor continue that session, and its end report would be lost.
        if (started) {
            RecordPotentialEndOfSession(true);
            RefreshAppLoadId("OnCrash");
        }
        _hooks->RaiseCrash(info);
        if (started) InternalHeartBeat(false);
        return true;
    });
}

base::Task<Result<Track::TrackEventError>> AnalyticsService::LogEvent(Track::TrackEventPtr trackEvent) {
    using EventResult = Result<Track::TrackEventError>;
    const auto refusal = [](std::string message, ErrorInfoPtr<> inner) {
        return base::CompletedTask(
            EventResult::Error(Track::TrackEventError::UnknownTrackEventError(), std::move(message), std::move(inner)));
    };
    MultiPreconditions checks;
    checks.False(IsDisposed(), "AnalyticsService was already disposed when calling LogEvent");
    checks.NotNull(trackEvent, "trackEvent");
    checks.True(_wired, "AnalyticsService was constructed without its collaborators");
    if (!checks.IsSuccessful())
        return refusal("Precondition Failed.", Failure(Track::TrackEventDroppedCause::PreconditionFailed));
    try {
        ServiceLog::Trace("AnalyticsService: LogEvent called");
        return _sharedState->trackService->LogEvent(std::move(trackEvent));
    } catch (...) {
        ServiceLog::Error(std::current_exception(), "LogEvent failed");
        return refusal(base::MessageOf(std::current_exception()), Failure(Track::TrackEventDroppedCause::Canceled));
    }
}

}  // namespace Qorva::Analytics
