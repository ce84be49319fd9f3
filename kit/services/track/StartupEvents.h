// The track events that announce a new app-load id: the start-up burst of device and kit facts for a cold id, and
// three events for a warm one. Each is a small count event, one value each; each kind is a class that makes itself
// into a track event.
#pragma once

#include "kit/foundation/preferences/PreferencesBase.h"
#include "kit/services/track/TrackServiceBase.h"

namespace Qorva::Track {

/// One of the track service's own events. The metrics layer has typed events of its own, apart from these.
class QTrackEvent {
public:
    virtual ~QTrackEvent() = default;
    /// Null when the event builder refuses the values.
    virtual TrackEventPtr ToTrackEvent() const = 0;
};

/// A count event of version "1.0.0": its counter, a value and up to two taxonomy levels, of which the absent and
/// empty ones are left out, and the time of conversion. Each kind's setters store their value in one of these three.
class QTrackAppLoadMetaData : public QTrackEvent {
public:
    TrackEventPtr ToTrackEvent() const override;

    const std::string& EventName() const { return _eventName; }
    const std::string& Counter() const { return _counter; }
    /// Absent unless set. A kind may keep its value itself.
    virtual const std::optional<std::int64_t>& Value() const { return _value; }
    virtual void SetValue(std::optional<std::int64_t> value) { _value = value; }
    const Text& Kingdom() const { return _kingdom; }
    void SetKingdom(Text kingdom) { _kingdom = std::move(kingdom); }
    const Text& Phylum() const { return _phylum; }
    void SetPhylum(Text phylum) { _phylum = std::move(phylum); }

protected:
    QTrackAppLoadMetaData(std::string eventName, std::string counter, std::optional<std::int64_t> value = {},
                          Text kingdom = {}, Text phylum = {});

private:
    std::string _eventName;
    std::string _counter;
    std::optional<std::int64_t> _value;
    Text _kingdom;
    Text _phylum;
};

/// The two id events: the action is named in the kingdom when the analytics layer asked, else in the phylum.
class QTrackAppLoadIdMetaData : public QTrackAppLoadMetaData {
public:
    const Text& Action() const { return _action; }
    void SetAction(Text action);

protected:
    QTrackAppLoadIdMetaData(std::string eventName, std::string counter, bool analyticsTriggered)
        : QTrackAppLoadMetaData(std::move(eventName), std::move(counter)), _analyticsTriggered(analyticsTriggered) {}

private:
    bool _analyticsTriggered;
    Text _action;
};

/// A kind that counts one fact: its value is its own, 1 unless set.
class QTrackAppLoadFact : public QTrackAppLoadMetaData {
public:
    const std::optional<std::int64_t>& Value() const override { return _count; }
    void SetValue(std::optional<std::int64_t> value) override { _count = value; }

protected:
    QTrackAppLoadFact(std::string eventName, std::string counter, Text kingdom = {}, Text phylum = {})
        : QTrackAppLoadMetaData(std::move(eventName), std::move(counter), std::nullopt, std::move(kingdom),
                                std::move(phylum)) {}

private:
    std::optional<std::int64_t> _count = 1;
};

// The ids and counters: each setter sets the value too.

struct QTrackColdAppLoadId final : QTrackAppLoadIdMetaData {
    explicit QTrackColdAppLoadId(bool analyticsTriggered = false)
        : QTrackAppLoadIdMetaData("count.cold_app_load_id", "cold_app_load_id", analyticsTriggered) {}
    std::int64_t ColdAppLoadId() const { return Value().value_or(0); }
    void SetColdAppLoadId(std::int64_t coldAppLoadId) { SetValue(coldAppLoadId); }
};
struct QTrackWarmAppLoadId final : QTrackAppLoadIdMetaData {
    explicit QTrackWarmAppLoadId(bool analyticsTriggered = false)
        : QTrackAppLoadIdMetaData("count.warm_app_load_id", "warm_app_load_id", analyticsTriggered) {}
    const std::optional<std::int64_t>& ColdAppLoadId() const { return Value(); }
    void SetColdAppLoadId(std::optional<std::int64_t> coldAppLoadId) { SetValue(coldAppLoadId); }
};
struct QTrackServerLoadId final : QTrackAppLoadMetaData {
    QTrackServerLoadId() : QTrackAppLoadMetaData("count.server_load_id", "server_load_id") {}
    std::int64_t ServerLoadId() const { return Value().value_or(0); }
    void SetServerLoadId(std::int64_t serverLoadId) { SetValue(serverLoadId); }
};
struct QTrackColdAppLoadCounter final : QTrackAppLoadMetaData {
    QTrackColdAppLoadCounter() : QTrackAppLoadMetaData("count.cold_app_load_counter", "cold_app_load_counter") {}
    std::int64_t ColdAppLoadCounter() const { return Value().value_or(0); }
    void SetColdAppLoadCounter(std::int64_t coldAppLoadCounter) { SetValue(coldAppLoadCounter); }
};
struct QTrackWarmAppLoadCounter final : QTrackAppLoadMetaData {
    QTrackWarmAppLoadCounter() : QTrackAppLoadMetaData("count.warm_app_load_counter", "warm_app_load_counter") {}
    std::int64_t WarmAppLoadCounter() const { return Value().value_or(0); }
    void SetWarmAppLoadCounter(std::int64_t warmAppLoadCounter) { SetValue(warmAppLoadCounter); }
};

// The kit and the app, each counted once: the package or the build in the kingdom, the version or the language in
// the phylum.

struct QTrackQdkVersion final : QTrackAppLoadFact {
    QTrackQdkVersion() : QTrackAppLoadFact("count.qdk_version", "qdk_version") {}
    const Text& PackageName() const { return Kingdom(); }
    void SetPackageName(Text packageName) { SetKingdom(std::move(packageName)); }
    const Text& QdkVersion() const { return Phylum(); }
    void SetQdkVersion(Text qdkVersion) { SetPhylum(std::move(qdkVersion)); }
};
struct QTrackQdkLanguage final : QTrackAppLoadFact {
    QTrackQdkLanguage() : QTrackAppLoadFact("count.qdk_language", "qdk_language", "track", "csharp") {}
    const Text& PackageName() const { return Kingdom(); }
    void SetPackageName(Text packageName) { SetKingdom(std::move(packageName)); }
    const Text& QdkLanguage() const { return Phylum(); }
    void SetQdkLanguage(Text qdkLanguage) { SetPhylum(std::move(qdkLanguage)); }
};
struct QTrackClientBuildVersion final : QTrackAppLoadFact {
    QTrackClientBuildVersion() : QTrackAppLoadFact("count.client_build_version", "client_build_version") {}
    const Text& ClientBuildVersion() const { return Kingdom(); }
    void SetClientBuildVersion(Text clientBuildVersion) { SetKingdom(std::move(clientBuildVersion)); }
};

// The device, as the device information tells it when the event is made.

struct QTrackClientOsVersion final : QTrackAppLoadFact {
    QTrackClientOsVersion();
};
struct QTrackClientMake final : QTrackAppLoadFact {
    QTrackClientMake();
};
struct QTrackClientModelVersion final : QTrackAppLoadFact {
    QTrackClientModelVersion();
};
struct QTrackClientNetworkCarrier final : QTrackAppLoadFact {
    QTrackClientNetworkCarrier();
};
struct QTrackClientNetworkConnection final : QTrackAppLoadFact {
    QTrackClientNetworkConnection();
};
/// In megabytes.
struct QTrackDeviceMemoryCapacityBytes final : QTrackAppLoadFact {
    QTrackDeviceMemoryCapacityBytes();
};
/// In megabytes.
struct QTrackRemainingDeviceMemory final : QTrackAppLoadFact {
    QTrackRemainingDeviceMemory();
};
struct QTrackTimeZone final : QTrackAppLoadFact {
    QTrackTimeZone();
};
/// "en_US" for en-US, with no value.
struct QTrackDeviceLocale final : QTrackAppLoadMetaData {
    QTrackDeviceLocale();
};

// The device's own names, as given, in the kingdom.

struct QTrackDeviceModel final : QTrackAppLoadFact {
    QTrackDeviceModel() : QTrackAppLoadFact("count.client_model", "client_model") {}
    const Text& Model() const { return Kingdom(); }
    void SetModel(Text model) { SetKingdom(std::move(model)); }
};
struct QTrackAndroidId final : QTrackAppLoadFact {
    QTrackAndroidId() : QTrackAppLoadFact("count.android_id", "android_id") {}
    const Text& AndroidId() const { return Kingdom(); }
    void SetAndroidId(Text androidId) { SetKingdom(std::move(androidId)); }
};
struct QTrackGoogleAid final : QTrackAppLoadFact {
    QTrackGoogleAid() : QTrackAppLoadFact("count.google_aid", "google_aid") {}
    const Text& GoogleAid() const { return Kingdom(); }
    void SetGoogleAid(Text googleAid) { SetKingdom(std::move(googleAid)); }
};
struct QTrackIdfa final : QTrackAppLoadFact {
    QTrackIdfa() : QTrackAppLoadFact("count.idfa", "idfa") {}
    const Text& Idfa() const { return Kingdom(); }
    void SetIdfa(Text idfa) { SetKingdom(std::move(idfa)); }
};
struct QTrackIdfv final : QTrackAppLoadFact {
    QTrackIdfv() : QTrackAppLoadFact("count.idfv", "idfv") {}
    const Text& Idfv() const { return Kingdom(); }
    void SetIdfv(Text idfv) { SetKingdom(std::move(idfv)); }
};

/// "demographic.player_demographics". The names and the gender are written empty when absent, the age always; the
/// channel is "<sourceAppId>_<surfaceLocation>_<sourceLocation>" when all three are given.
struct QTrackPlayerDemographicsData final : QTrackEvent {
    static constexpr std::string_view kGenderMale = "male";
    static constexpr std::string_view kGenderFemale = "female";
    static constexpr std::string_view kGenderOther = "other";
    static constexpr std::string_view kSourceLocationInternal = "internal";
    static constexpr std::string_view kSourceLocationExternal = "external";

    TrackEventPtr ToTrackEvent() const override;

    Text firstName;
    Text lastName;
    std::int64_t age = 0;
    /// Left out when it is the smallest date.
    base::DateTime birthDate{};
    Text gender;
    Text city;
    Text state;
    Text country;
    Text zipCode;
    Text email;
    Text phone;
    Text sourceAppId;
    Text surfaceLocation;
    Text sourceLocation;
    Text ip;
    std::optional<std::int64_t> clientDeviceTs;
};

// The app-tracking-transparency events of the same family. This platform's transparency provider only traces its
// calls, so nothing sends them here.

/// An absent status or surface is written as null.
struct QTrackIosAppTrackingTransparencyEvent : QTrackEvent {
    static constexpr std::string_view kAuthorizationStatusAuthorized = "authorized";
    static constexpr std::string_view kAuthorizationStatusDenied = "denied";
    static constexpr std::string_view kAuthorizationStatusNotDetermined = "notDetermined";
    static constexpr std::string_view kAuthorizationStatusRestricted = "restricted";
    static constexpr std::string_view kSurfaceInApp = "in_app";
    static constexpr std::string_view kSurfaceOutApp = "out_app";

    virtual std::string_view EventName() const = 0;
    virtual std::string_view EventVersion() const { return "1.0.0"; }
    TrackEventPtr ToTrackEvent() const override;

    Text authorizationStatus;
    Text surface;
    std::int64_t appInstallTs = 0;
    std::optional<std::int64_t> clientDeviceTs;
};

struct QTrackIosAppTrackingTransparencyConsentCapture : QTrackIosAppTrackingTransparencyEvent {
    std::string_view EventName() const override { return "count.ios_att_consent_capture"; }
};
/// A later change of the consent.
struct QTrackIosAppTrackingTransparencyConsentUpdate final : QTrackIosAppTrackingTransparencyConsentCapture {
    std::string_view EventName() const override { return "count.ios_att_consent_update"; }
};

struct QTrackIosAppAdCv final : QTrackEvent {
    TrackEventPtr ToTrackEvent() const override;

    std::int64_t installTime = 0;
    std::int32_t conversionValue = 0;
    std::optional<std::int64_t> clientDeviceTs;
};

struct QTrackIosAdNetworkAttributionRegistration final : QTrackEvent {
    TrackEventPtr ToTrackEvent() const override;

    /// Left out when absent.
    std::optional<std::int32_t> iosAdAttributionInstallCallCount;
    std::int64_t appInstallTs = 0;
    std::optional<std::int64_t> clientDeviceTs;
};

/// The events of a refresh, to be sent together.
std::vector<TrackEventPtr> WarmStartEvents(std::int64_t coldAppLoadId, std::string_view action, bool analyticsTriggered,
                                           std::int64_t warmServerLoadId, std::int64_t warmAppLoadCounter);

}  // namespace Qorva::Track
