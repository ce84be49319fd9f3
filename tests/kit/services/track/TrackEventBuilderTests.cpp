#include <gmock/gmock.h>

#include "kit/services/track/AppLoadIdProvider.h"
#include "kit/services/track/BatchedTrackSettings.h"
#include "kit/services/track/StartupEvents.h"
#include "kit/services/track/TrackEventBuilder.h"
#include "kit/services/track/TrackResults.h"

namespace Qorva::Track {
namespace {

using testing::ElementsAre;

TEST(TrackEventBuilder, WritesPresentValuesInTheOrderFirstSetAndAlwaysAClientTime) {
    TrackEventBuilder builder("count.x", "1.0.0");
    builder.Datum("a", "first")
        .DatumIfSet("none", std::optional<std::int64_t>())
        .DatumIfSet("zero", std::optional<std::int64_t>(0))
        .DatumIfSet("flag", std::optional<bool>(true), true)
        .DatumIfSet("real", std::optional<double>(1e20), true)
        .DatumIfSet("empty", Text(""))
        .DatumSetEmptyIfNotSet("blank", std::nullopt)
        .DatumIfSet("qid", std::optional<Qid>(Qid(12345)))
        .DatumIfSet("day", base::DateTime(base::CivilTime{2021, 3, 4, 10, 20, 30}))
        .DatumIfSet("never", base::DateTime())
        .Datum("clientDeviceTs", "mine")
        .Datum("a", "second")
        .ClientDeviceTs(77);
    const auto event = builder.Build();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->SerializeData(), R"("a":"second","zero":0,"flag":"true","real":"1E+20","blank":"","qid":12345,)"
                                      R"("day":"2021-03-04","clientDeviceTs":77)");
    EXPECT_EQ(event->EventName(), "count.x");
    EXPECT_FALSE(event->HighPriority());

    EXPECT_EQ(TrackEventBuilder("count.x", "1.0.0").ClientDeviceTs(1).Build(), nullptr) << "no datum";
    EXPECT_EQ(TrackEventBuilder("count.x", "").Datum("a", 1).Build(), nullptr) << "no version";
}

TEST(StartUpEvents, NameTheActionAsAskedAndWriteOnlyWhatIsGiven) {
    const auto dataOf = [](const QTrackEvent& event) {
        const TrackEventPtr made = event.ToTrackEvent();
        return made ? made->EventName() + " " + made->SerializeData() : "(refused)";
    };
    QTrackPlayerDemographicsData demographics;
    demographics.sourceAppId = "5000123";
    demographics.surfaceLocation = "menu";
    demographics.sourceLocation = std::string(QTrackPlayerDemographicsData::kSourceLocationExternal);
    demographics.city = "";
    demographics.birthDate = base::DateTime(base::CivilTime{2001, 2, 3});
    demographics.clientDeviceTs = 5;
    QTrackPlayerDemographicsData withoutChannel = demographics;
    withoutChannel.surfaceLocation = "";
    QTrackColdAppLoadId coldId(true);
    coldId.SetColdAppLoadId(7);
    coldId.SetAction("Start");
    QTrackWarmAppLoadId warmId;
    warmId.SetAction("Refresh");
    QTrackQdkVersion qdkVersion;
    qdkVersion.SetPackageName("track");
    qdkVersion.SetQdkVersion("2.4.2");
    QTrackWarmAppLoadCounter warmCounter;
    warmCounter.SetWarmAppLoadCounter(3);
    QTrackAndroidId androidId;
    androidId.SetAndroidId("");
    QTrackIdfa idfa;  // Which keeps its value itself; the common setter reaches it.
    static_cast<QTrackAppLoadMetaData&>(idfa).SetValue(2);
    const std::pair<std::string, std::string> cases[] = {
        {dataOf(coldId),
         R"(count.cold_app_load_id "counter":"cold_app_load_id","value":7,"kingdom":"Start","clientDeviceTs":)"},
        {dataOf(warmId), R"(count.warm_app_load_id "counter":"warm_app_load_id","phylum":"Refresh","clientDeviceTs":)"},
        {dataOf(qdkVersion),
         R"(count.qdk_version "counter":"qdk_version","value":1,"kingdom":"track","phylum":"2.4.2","clientDeviceTs":)"},
        {dataOf(QTrackQdkLanguage()),
         R"(count.qdk_language "counter":"qdk_language","value":1,"kingdom":"track","phylum":"csharp",)"},
        {dataOf(warmCounter),
         R"(count.warm_app_load_counter "counter":"warm_app_load_counter","value":3,"clientDeviceTs":)"},
        {dataOf(QTrackClientBuildVersion()), R"(count.client_build_version "counter":"client_build_version","value":1,)"
                                             R"("clientDeviceTs":)"},
        {dataOf(androidId), R"(count.android_id "counter":"android_id","value":1,"clientDeviceTs":)"},
        {dataOf(idfa), R"(count.idfa "counter":"idfa","value":2,"clientDeviceTs":)"},
        {dataOf(demographics), R"(demographic.player_demographics "firstName":"","lastName":"","age":0,)"
                               R"("birthDate":"2001-02-03","gender":"","channel":"5000123_menu_external",)"
                               R"("clientDeviceTs":5)"},
        {dataOf(withoutChannel), R"(demographic.player_demographics "firstName":"","lastName":"","age":0,)"
                                 R"("birthDate":"2001-02-03","gender":"","clientDeviceTs":5)"},
    };
    for (const auto& [data, expected] : cases) EXPECT_EQ(data.substr(0, expected.size()), expected);
}

TEST(StartUpEvents, KeepTheReportedSystemWithItsTime) {
    EXPECT_EQ(TrackAppLoadIdProvider::CombineWithTimeStamp("Linux 6.1", 1700000000), "1700000000%Linux 6.1");
    EXPECT_THAT(TrackAppLoadIdProvider::ParsePref("1700000000%Linux 6.1"), ElementsAre("1700000000", "Linux 6.1"));
    EXPECT_THAT(TrackAppLoadIdProvider::ParsePref("5%a%b"), ElementsAre("5", "a%b")) << "at most two parts";
    EXPECT_THAT(TrackAppLoadIdProvider::ParsePref("Linux"), ElementsAre("Linux"));
}

TEST(AppTrackingEvents, WriteTheirCountWithAbsentTextsAsNull) {
    QTrackIosAppTrackingTransparencyConsentCapture capture;
    capture.authorizationStatus = std::string(capture.kAuthorizationStatusDenied);
    capture.appInstallTs = 1700000000;
    capture.clientDeviceTs = 5;
    QTrackIosAppTrackingTransparencyConsentUpdate update;
    update.surface = std::string(update.kSurfaceInApp);
    update.appInstallTs = 1;
    update.clientDeviceTs = 5;
    QTrackIosAppAdCv conversion;
    conversion.installTime = 1700000000;
    conversion.conversionValue = 42;
    conversion.clientDeviceTs = 5;
    QTrackIosAdNetworkAttributionRegistration registration;
    registration.appInstallTs = 9;
    registration.clientDeviceTs = 5;
    const std::pair<TrackEventPtr, std::string> cases[] = {
        {capture.ToTrackEvent(),
         R"("counter":"count.ios_att_consent_capture","kingdom":"denied","phylum":null,"class":"1700000000",)"
         R"("clientDeviceTs":5)"},
        {update.ToTrackEvent(),
         R"("counter":"count.ios_att_consent_update","kingdom":null,"phylum":"in_app","class":"1","clientDeviceTs":5)"},
        {conversion.ToTrackEvent(),
         R"("counter":"count.ios_app_ad_cv","class":"1700000000","value":42,"clientDeviceTs":5)"},
        {registration.ToTrackEvent(),
         R"("counter":"count.ios_adnetwork_attribution_registration","class":"9","clientDeviceTs":5)"},
    };
    for (const auto& [event, data] : cases) {
        ASSERT_NE(event, nullptr) << data;
        EXPECT_EQ(event->SerializeData(), data);
        EXPECT_EQ(event->EventVersion(), "1.0.0");
    }
    EXPECT_EQ((AnalyticsFlowResponse{"flow", true}).ToString(), "AnalyticsFlow = flow, IsSandbox = True");
}

TEST(AnalyticsFlowResponse, HashesItsFlowAndItsFlagEachTurnedTwoBits) {
    const std::hash<AnalyticsFlowResponse> hash;
    EXPECT_EQ(hash({}), 0U);
    EXPECT_EQ(hash({std::nullopt, true}), 4U);
    EXPECT_EQ(hash({"B", true}), hash({"B", true}));
    EXPECT_NE(hash({"B", true}), hash({"B", false}));
    EXPECT_NE(hash({"B", false}), hash({"", false})) << "an empty flow is present";
    EXPECT_EQ(AnalyticsFlowResponse::RotateBits(static_cast<std::int32_t>(0xC0000001U), 2), 7);
}

TEST(BatchedTrackSettings, BuildsOnlyWhatIsValidAndTellsOfChanges) {
    auto builder = BatchedTrackSettings::Builder::Defaults();
    builder.maxCallsSentBeforeFlood = -1;
    EXPECT_EQ(builder.Build(), nullptr);
    builder.maxCallsSentBeforeFlood = 0;
    builder.floodTime = {};
    const auto settings = builder.Build();
    ASSERT_NE(settings, nullptr);

    int changes = 0;
    const auto counted = settings->SettingsChanged().Subscribe([&] { ++changes; });
    settings->SetMaxBatchesSentBeforeFlood(settings->MaxBatchesSentBeforeFlood());
    EXPECT_EQ(changes, 0);
    settings->SetFloodTimeInMilliseconds(1500);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(settings->FloodTime(), std::chrono::milliseconds(1500));
    EXPECT_EQ(BatchedTrackSettings::Builder::From(*settings).Build()->FloodTimeInMilliseconds(), 1500);
    settings->SetNormalPrioritySettings(settings->NormalPrioritySettings());
    EXPECT_EQ(changes, 1);
    const auto other = std::make_shared<BatcherSettings>(*settings->NormalPrioritySettings());
    settings->SetNormalPrioritySettings(other);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(settings->NormalPrioritySettings(), other);

    // Settings that no builder made keep their values as well, but tell of no change.
    BatchedTrackSettings direct(other, other, 1, 2, 3, 1500);
    EXPECT_EQ(direct.MaxCallsQueuedBeforeFlood(), 3);
    EXPECT_EQ(direct.FloodTime(), std::chrono::milliseconds(1500));
    const auto unheard = direct.SettingsChanged().Subscribe([&] { ++changes; });
    direct.SetMaxBatchesSentBeforeFlood(7);
    direct.SetHighPrioritySettings(nullptr);
    EXPECT_EQ(direct.MaxBatchesSentBeforeFlood(), 7);
    EXPECT_EQ(changes, 2);
    const BatchedTrackSettings invalid(other, nullptr, 1, 2, 3, 1500);
    EXPECT_EQ(invalid.NormalPrioritySettings(), nullptr) << "a check failed, so nothing is kept";
    EXPECT_EQ(invalid.FloodTimeInMilliseconds(), 0);
}

}  // namespace
}  // namespace Qorva::Track
