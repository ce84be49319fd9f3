/*
 * Turns what is known at app start into track events and, for a cold start, sends them. Event
 * objects gather their values first, some by reading the device in their constructors, and make
 * the track event when ToTrackEvent is called. The cold start step passes its events one by one to
 * the track service, and uses stored preferences to leave out some facts that were reported
 * before. The warm start function only builds its three events and leaves the sending to its
 * caller.
 */
#include "kit/services/track/StartupEvents.h"

#include "base/text/Numbers.h"
#include "kit/foundation/util/TimeUtil.h"
#include "kit/platform/DeviceInformation.h"
#include "kit/services/common/results/ServiceUtils.h"
#include "kit/services/track/AppLoadIdProvider.h"
#include "kit/services/track/TrackEventBuilder.h"
#include "platform/engine/SystemInfo.h"

namespace Qorva::Track {
namespace {

constexpr std::string_view kVersion = "1.0.0";
constexpr std::string_view kUnknown = "Unknown";
constexpr std::int64_t kOsRecheckDays = 7;

// Empty text becomes an unset value, so a fact that could not be read is not passed on as a real
// but blank one.
Text Present(std::string text) {
    return text.empty() ? Text() : Text(std::move(text));
}

/// Whether the system is to be reported again: it is new, changed, or was reported more than a week ago.
bool IsOsReportDue(std::string_view stored, std::string_view os, base::DateTime now) {
    if (stored.empty()) return true;
    // The text was made by CombineWithTimeStamp at the last report: the time is read from the
    // first part, the system from the second.
    const std::vector<std::string> parts = TrackAppLoadIdProvider::ParsePref(stored);
    if (parts.size() != 2) return false;
    const auto reported = base::ParseInteger<std::int64_t>(parts[0]);
    // Unreadable: as if nothing was stored, and so reported and stored anew. Failing on it would end the burst here
    // and the cold start with it (the rest of the burst, the saving, the hook), and as only this step writes the
    // text, every later start would end the same way.
    if (!reported) return true;
    const auto age = now - TimeUtil::TimestampToDateTime(static_cast<double>(*reported));
    // The age is cut to whole days and must exceed 7: a report 7 days and 23 hours old still
    // counts, one 8 days old is due again. A clock set back gives a negative age, which is not due
    // by itself.
    return parts[1].empty() || parts[1] != os ||
           std::chrono::duration_cast<std::chrono::days>(age).count() > kOsRecheckDays;
}

base::Value TextOrNull(const Text& text) {
    return text ? base::Value(*text) : base::Value(nullptr);
}

}  // namespace

QTrackAppLoadMetaData::QTrackAppLoadMetaData(std::string eventName, std::string counter,
                                             std::optional<std::int64_t> value, Text kingdom, Text phylum)
    : _eventName(std::move(eventName)),
      _counter(std::move(counter)),
      _value(value),
      _kingdom(std::move(kingdom)),
      _phylum(std::move(phylum)) {}

TrackEventPtr QTrackAppLoadMetaData::ToTrackEvent() const {
    return TrackEventBuilder(_eventName, kVersion)
        .DatumIfSet("counter", Text(_counter))
        .DatumIfSet("value", Value())
        .DatumIfSet("kingdom", _kingdom)
        .DatumIfSet("phylum", _phylum)
        .Build();
}

// The trigger decides which field takes the action. For analytics it is the kingdom, and the
// phylum is left as it was; otherwise it is the phylum, and the kingdom is cleared. So "resume"
// without analytics gives phylum "resume" and no kingdom.
void QTrackAppLoadIdMetaData::SetAction(Text action) {
    _action = std::move(action);
    if (_analyticsTriggered) {
        SetKingdom(_action);
    } else {
        SetKingdom(std::nullopt);
        SetPhylum(_action);
    }
}

// Like the facts below, this reads the device when it is constructed, not when it is sent, so an
// object kept for later would report an old state.
QTrackClientOsVersion::QTrackClientOsVersion()
    : QTrackAppLoadFact("count.client_os_version", "client_os_version", Present(DeviceInformation::OperatingSystem())) {
}
QTrackClientMake::QTrackClientMake()
    : QTrackAppLoadFact("count.client_make", "client_make", Present(DeviceInformation::DeviceName())) {}
QTrackClientModelVersion::QTrackClientModelVersion()
    : QTrackAppLoadFact("count.client_model_version", "client_model_version",
                        Present(DeviceInformation::DeviceModel())) {}
QTrackClientNetworkCarrier::QTrackClientNetworkCarrier()
    : QTrackAppLoadFact("count.client_network_carrier", "client_network_carrier",
                        Present(DeviceInformation::CarrierName())) {}
QTrackClientNetworkConnection::QTrackClientNetworkConnection()
    : QTrackAppLoadFact("count.client_network_connection", "client_network_connection",
                        Present(DeviceInformation::ConnectionType())) {}
QTrackDeviceMemoryCapacityBytes::QTrackDeviceMemoryCapacityBytes()
    : QTrackAppLoadFact("count.device_memory_capacity_bytes", "device_memory_capacity_bytes",
                        Present(base::FormatNumber(DeviceInformation::DeviceMemoryMB()))) {}
QTrackRemainingDeviceMemory::QTrackRemainingDeviceMemory()
    : QTrackAppLoadFact("count.client_memory", "client_memory",
                        Present(base::FormatNumber(DeviceInformation::RemainingMemoryMB()))) {}
QTrackTimeZone::QTrackTimeZone()
    : QTrackAppLoadFact("count.time_zone", "time_zone", Present(DeviceInformation::TimeZone())) {}
QTrackDeviceLocale::QTrackDeviceLocale()
    : QTrackAppLoadMetaData(
          "count.device_locale", "locale", std::nullopt,
          [] {
              std::string locale = DeviceInformation::LocaleCode();
              // Locales are reported with underscores: "en-US" becomes "en_US".
              std::ranges::replace(locale, '-', '_');
              return Present(std::move(locale));
          }(),
          "device_platform_lang") {}

TrackEventPtr QTrackPlayerDemographicsData::ToTrackEvent() const {
    // The channel needs all three parts: "12", "menu" and "shop" give "12_menu_shop". If one is
    // missing or empty the channel stays unset, so no joined text with a gap is made.
    const bool hasChannel =
        !IsNullOrEmpty(sourceAppId) && !IsNullOrEmpty(surfaceLocation) && !IsNullOrEmpty(sourceLocation);
    const Text channel = hasChannel ? Text(*sourceAppId + "_" + *surfaceLocation + "_" + *sourceLocation) : Text();
    return TrackEventBuilder("demographic.player_demographics", kVersion)
        .DatumSetEmptyIfNotSet("firstName", firstName)
        .DatumSetEmptyIfNotSet("lastName", lastName)
        .Datum("age", age)
        .DatumIfSet("birthDate", birthDate)
        .DatumSetEmptyIfNotSet("gender", gender)
        .DatumIfSet("city", city)
        .DatumIfSet("state", state)
        .DatumIfSet("country", country)
        .DatumIfSet("zip", zipCode)
        .DatumIfSet("email", email)
        .DatumIfSet("phone", phone)
        .DatumIfSet("channel", channel)
        .DatumIfSet("ip", ip)
        .ClientDeviceTs(clientDeviceTs)
        .Build();
}

TrackEventPtr QTrackIosAppTrackingTransparencyEvent::ToTrackEvent() const {
    return TrackEventBuilder(EventName(), EventVersion())
        .Datum("counter", std::string(EventName()))
        .Datum("kingdom", TextOrNull(authorizationStatus))
        .Datum("phylum", TextOrNull(surface))
        .Datum("class", std::to_string(appInstallTs))
        .ClientDeviceTs(clientDeviceTs)
        .Build();
}

TrackEventPtr QTrackIosAppAdCv::ToTrackEvent() const {
    constexpr std::string_view kName = "count.ios_app_ad_cv";
    // The braces around the conversion value accept only a lossless conversion, so a change of the
    // field's type that could cut values fails to compile.
    return TrackEventBuilder(kName, kVersion)
        .Datum("counter", std::string(kName))
        .Datum("class", std::to_string(installTime))
        .Datum("value", std::int64_t{conversionValue})
        .ClientDeviceTs(clientDeviceTs)
        .Build();
}

TrackEventPtr QTrackIosAdNetworkAttributionRegistration::ToTrackEvent() const {
    constexpr std::string_view kName = "count.ios_adnetwork_attribution_registration";
    const auto callCount = iosAdAttributionInstallCallCount;
    // The test is whether a count exists, not how large it is: 0 is passed on as 0, and only an
    // absent count leaves the value unset.
    return TrackEventBuilder(kName, kVersion)
        .Datum("counter", std::string(kName))
        .DatumIfSet("value", callCount ? std::optional<std::int64_t>(*callCount) : std::nullopt)
        .Datum("class", std::to_string(appInstallTs))
        .ClientDeviceTs(clientDeviceTs)
        .Build();
}

// The provider's own step, kept beside the events that it sends.
void TrackAppLoadIdProvider::TrackColdAppLoadIdMetadata(TrackServiceBase& track, std::int64_t lastColdAppLoadId,
                                                        std::int64_t serverLoadId, std::string_view action,
                                                        bool analyticsTriggered) {
    PreferencesBase& prefs = *_prefs;
    // An event that could not be made is skipped and the outcome of LogEvent is ignored, so one
    // failed event does not keep the rest of the burst from going out.
    const auto send = [&track](const QTrackEvent& event) {
        if (TrackEventPtr made = event.ToTrackEvent()) ServiceUtils::IgnoreErrors(track.LogEvent(std::move(made)));
    };
    QTrackColdAppLoadId coldId(analyticsTriggered);
    coldId.SetColdAppLoadId(lastColdAppLoadId);
    coldId.SetAction(std::string(action));
    send(coldId);
    QTrackServerLoadId server;
    server.SetServerLoadId(serverLoadId);
    send(server);
    QTrackQdkVersion qdkVersion;
    qdkVersion.SetPackageName("track");
    qdkVersion.SetQdkVersion("2.4.2");
    send(qdkVersion);
    send(QTrackQdkLanguage());
    QTrackClientBuildVersion buildVersion;
    buildVersion.SetClientBuildVersion(_appVersion);
    send(buildVersion);

    const std::string os = DeviceInformation::OperatingSystem();
    const base::DateTime now = TimeUtil::CurrentDateTime();
    const std::string stored = prefs.GetString(kClientOsVersionKey);
    if (IsOsReportDue(stored, os, now)) {
        // The note is saved before the event is made and says only that a report was tried: if the
        // event is lost later, the system is not sent again until it changes or the note is old
        // enough.
        prefs.SetString(kClientOsVersionKey, CombineWithTimeStamp(os, TimeUtil::DateTimeToTimestamp(now)));
        send(QTrackClientOsVersion());
    }
    send(QTrackClientMake());
    send(QTrackClientModelVersion());
    send(QTrackClientNetworkCarrier());
    send(QTrackClientNetworkConnection());
    QTrackColdAppLoadCounter coldCounter;
    coldCounter.SetColdAppLoadCounter(prefs.GetLong(kColdAppLoadIdCountKey));
    send(coldCounter);

    // Memory capacity goes out once after each change of the app version: with "2.0" stored and
    // "2.1" running it is sent and "2.1" saved, and the next start skips it. Without an app
    // version nothing is sent or saved.
    if (!IsNullOrEmpty(_appVersion) && *_appVersion != prefs.GetString(kAppVersionKey)) {
        send(QTrackDeviceMemoryCapacityBytes());
        prefs.SetString(kAppVersionKey, *_appVersion);
    }
    // An empty or "Unknown" zone or locale makes no event, while the make, model and network facts
    // above are handed over without such a test.
    if (const std::string zone = DeviceInformation::TimeZone(); !zone.empty() && zone != kUnknown)
        send(QTrackTimeZone());
    if (const std::string locale = DeviceInformation::LocaleCode(); !locale.empty() && locale != kUnknown)
        send(QTrackDeviceLocale());
    send(QTrackRemainingDeviceMemory());
    if (std::string model = engine::SystemInfo::Get().deviceModel; !model.empty()) {
        QTrackDeviceModel deviceModel;
        deviceModel.SetModel(std::move(model));
        send(deviceModel);
    }
    QTrackAndroidId androidId;
    androidId.SetAndroidId(Present(DeviceInformation::AndroidId()));
    send(androidId);
    QTrackGoogleAid googleAid;
    googleAid.SetGoogleAid(Present(DeviceInformation::GoogleAdvertisingId()));
    send(googleAid);

    QTrackPlayerDemographicsData demographics;
    demographics.sourceLocation = std::string(QTrackPlayerDemographicsData::kSourceLocationInternal);
    demographics.surfaceLocation = "appLoadId-metadata";
    // Without client settings the source app id stays unset, and the event then has no channel.
    if (const auto settings = _serviceClient->Settings()) demographics.sourceAppId = settings->QorvaAppId;
    send(demographics);
}

std::vector<TrackEventPtr> WarmStartEvents(std::int64_t coldAppLoadId, std::string_view action, bool analyticsTriggered,
                                           std::int64_t warmServerLoadId, std::int64_t warmAppLoadCounter) {
    // The cold load's id ties this warm start to the cold one. The counter is taken as given, not
    // raised here. Events enter the list as ToTrackEvent returns them, without the null test that
    // the cold start makes.
    QTrackWarmAppLoadId warmId(analyticsTriggered);
    warmId.SetColdAppLoadId(coldAppLoadId);
    warmId.SetAction(std::string(action));
    QTrackServerLoadId serverLoadId;
    serverLoadId.SetServerLoadId(warmServerLoadId);
    QTrackWarmAppLoadCounter warmCounter;
    warmCounter.SetWarmAppLoadCounter(warmAppLoadCounter);
    return {warmId.ToTrackEvent(), serverLoadId.ToTrackEvent(), warmCounter.ToTrackEvent()};
}

}  // namespace Qorva::Track
