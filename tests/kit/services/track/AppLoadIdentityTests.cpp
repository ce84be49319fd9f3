/*
 * Tests how starts and resumes of the app get their load ids, which events announce them and what
 * is kept in the preferences between runs. The fixture signs in and goes online, and most of its
 * tests then drive the track service against a test server and read back the records it received.
 * A restart stands for the next cold start and needs a new sign-in and network, while preferences,
 * clock and server log carry over. The plain tests at the end check the parity of ids and the
 * hooks without a service.
 */
#include <algorithm>
#include <atomic>

#include "kit/foundation/preferences/InMemoryPreferences.h"
#include "tests/kit/services/track/TrackServiceTest.h"

namespace Qorva::Track {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class AppLoadIdentityTest : public TrackServiceTest {
protected:
    AppLoadIdentityTest() {
        SignIn();
        GoOnline();
    }

    /// The counters of the burst that this start sent; the player's demographics have none.
    std::vector<std::string> SendBurst() {
        // The server's log still holds the requests of earlier starts, so what was there before is
        // counted and skipped below.
        const std::size_t before = RecordsOf(server.Requests("track/events")).size();
        Track()->AppLoadId();
        Track()->SendImmediately();
        // The first new record ends this wait, though more may be on their way; the next wait
        // covers the rest.
        EXPECT_TRUE(PumpUntil([&] { return RecordsOf(server.Requests("track/events")).size() > before; }));
        EXPECT_TRUE(AwaitAnswers()) << "the burst is whole";
        std::vector<std::string> counters;
        const auto records = RecordsOf(server.Requests("track/events"));
        for (std::size_t i = before; i < records.size(); ++i) {
            counters.push_back(TextAt(records[i], "counter"));
            // Entries of an earlier start stay unless overwritten, so a counter's absence must be
            // checked in the returned list, not here. A record without a counter is filed under
            // "(absent)".
            burst[counters.back()] = records[i];
        }
        return counters;
    }

    std::map<std::string, base::Dictionary> burst;
};

TEST_F(AppLoadIdentityTest, ACountsColdStartsAndReportsTheSystemOnlyWhenItIsNewOrOld) {
    const auto first = SendBurst();
    const std::int64_t firstId = *Track()->AppLoadId();
    EXPECT_THAT(first, Contains("client_os_version"));
    EXPECT_THAT(first, Contains("device_memory_capacity_bytes"));
    EXPECT_EQ(TextAt(burst["cold_app_load_counter"], "value"), "1");
    EXPECT_EQ(TextAt(burst["cold_app_load_id"], "value"), std::to_string(firstId)) << "a first start names itself";
    EXPECT_EQ(TextAt(burst["cold_app_load_id"], "phylum"), "ColdAppLoadId");
    // Client ids are odd and the server's form is the even neighbour: 41 gives 40.
    EXPECT_EQ(TextAt(burst["server_load_id"], "value"), std::to_string(firstId - 1));
    EXPECT_EQ(TextAt(burst["qdk_version"], "phylum"), "2.4.2");
    EXPECT_EQ(TextAt(burst["client_build_version"], "kingdom"), kAppVersion);
    EXPECT_EQ(TextAt(burst["(absent)"], "channel"), std::string(kAppId) + "_appLoadId-metadata_internal");

    RestartTrack();
    SignIn();
    GoOnline();
    const auto second = SendBurst();
    EXPECT_THAT(second, Not(Contains("client_os_version")));
    EXPECT_THAT(second, Not(Contains("device_memory_capacity_bytes")));
    EXPECT_EQ(TextAt(burst["cold_app_load_counter"], "value"), "2");
    // The event carries the id of the start before, which links the two; the first start had none
    // before it and gave its own.
    EXPECT_EQ(TextAt(burst["cold_app_load_id"], "value"), std::to_string(firstId));

    // A week and a day later the system is reported again.
    Clock().SetUtcNow(Clock().UtcNow() + std::chrono::days(8));
    RestartTrack();
    SignIn();
    GoOnline();
    EXPECT_THAT(SendBurst(), Contains("client_os_version"));
}

TEST_F(AppLoadIdentityTest, AnUnreadableStoredSystemIsReportedAnewSinceFailingOnItWouldEndEveryColdStartThere) {
    SendBurst();
    // A stored value has two parts, the time first, as the end of this test reads it; "soon" is no
    // number.
    Get<PreferencesBase>()->SetString(TrackAppLoadIdProvider::kClientOsVersionKey, "soon%Linux");
    Get<PreferencesBase>()->Save();
    RestartTrack();
    SignIn();
    GoOnline();
    std::optional<std::int64_t> initialized;
    // Subscribed after the restart, to the hooks now in use, and before the burst, whose first
    // request for the id raises the event.
    const auto hook =
        Get<TrackHooks>()->AppLoadIdInitialized().Subscribe([&](const auto& args) { initialized = args.appLoadId; });
    // This local list of counters hides the fixture's map of the same name.
    const auto burst = SendBurst();
    EXPECT_THAT(burst, Contains("client_os_version"));
    EXPECT_THAT(burst, Contains("google_aid")) << "the burst goes on";
    EXPECT_EQ(initialized, Track()->AppLoadId());
    const auto stored = TrackAppLoadIdProvider::ParsePref(
        Get<PreferencesBase>()->GetString(TrackAppLoadIdProvider::kClientOsVersionKey));
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0], std::to_string(TimeUtil::CurrentTimestamp())) << "stored anew";
}

TEST_F(AppLoadIdentityTest, ARefreshPutsAWarmIdInForceAndForgetsItOnceItsEventsAreQueued) {
    const std::int64_t cold = *Track()->AppLoadId();
    const std::int64_t warm = *Track()->RefreshAppLoadId("resume", true);
    EXPECT_NE(warm, cold);
    EXPECT_EQ(Track()->CurrentAppLoadId(), warm);
    // The cold id stays what it was; a refresh changes only the current one.
    EXPECT_EQ(Track()->AppLoadId(), cold);
    EXPECT_FALSE(Get<PreferencesBase>()->HasKey(TrackAppLoadIdProvider::kWarmAppLoadIdKey));

    Track()->SendImmediately();
    const auto records = RecordsOf(AwaitRequests(1, "track/events"));
    const auto warmEvent = std::ranges::find_if(
        records, [](const auto& record) { return TextAt(record, "counter") == "warm_app_load_id"; });
    ASSERT_NE(warmEvent, records.end());
    // The warm event's value is the cold id, so the resume can be traced to its start.
    EXPECT_EQ(TextAt(*warmEvent, "value"), std::to_string(cold));
    EXPECT_EQ(TextAt(*warmEvent, "kingdom"), "resume");
    EXPECT_EQ(TextAt(records.back(), "counter"), "warm_app_load_counter");
    EXPECT_EQ(TextAt(records.back(), "value"), "1");
    EXPECT_EQ(server.Requests("track/events").back().Header("Qtk-App-Load-Id"), std::to_string(warm - 1));
}

TEST_F(AppLoadIdentityTest, ARefreshWhoseEventsWereRefusedIsCountedAtTheNext) {
    const std::int64_t cold = *Track()->AppLoadId();
    // The refresh is given the raw service, not the batched one, so the server's answer, and not
    // mere queueing, decides whether the warm id is forgotten.
    auto& provider = *Get<TrackAppLoadIdProviderBase>();
    auto& wire = *Get<TrackServiceJson>();
    const auto prefs = Get<PreferencesBase>();
    // The start-up burst of the batched service goes to the same path meanwhile; only the refresh's events are refused.
    server.Handle("track/events", [refused = false](const test::HttpRequest& request) mutable -> test::HttpReply {
        // Refuses the first request that holds the warm counter and accepts what follows, so the
        // second refresh gets through.
        if (refused || !base::Contains(request.body, "warm_app_load_counter")) return {.body = R"({"batches":1})"};
        refused = true;
        return {.status = 400};
    });
    server.Always("track/logCount", {.body = "true"});
    std::atomic<int> answered = 0;
    const auto counting = Get<WebClientBase>()->OnError.Subscribe([&](const auto&) { ++answered; });
    provider.RefreshAppLoadId(wire, "pause", false);
    // The refusal must have been handled before the key is checked, or its presence would prove
    // nothing.
    ASSERT_TRUE(PumpUntil([&] { return answered == 1; }));
    EXPECT_TRUE(prefs->HasKey(TrackAppLoadIdProvider::kWarmAppLoadIdKey)) << "kept until its events are taken";

    // The key left by the refused refresh makes this one report a count of its own, again with the
    // cold id as value; the key goes once the new events are accepted.
    const std::int64_t second = *provider.RefreshAppLoadId(wire, "pause", false);
    const base::Value count = Json::Deserialize(AwaitRequests(1, "track/logCount").at(0).body);
    EXPECT_EQ(TextAt(Object(count), "counter"), "warm_app_load_id");
    EXPECT_EQ(TextAt(Object(count), "value"), std::to_string(cold));
    ASSERT_TRUE(PumpUntil([&] { return !prefs->HasKey(TrackAppLoadIdProvider::kWarmAppLoadIdKey); }));
    EXPECT_EQ(Track()->CurrentAppLoadId(), second);
}

TEST_F(AppLoadIdentityTest, KeepsTheTimeOfTheFirstColdStartOnAClientOnly) {
    // Looked up at each call, so that nothing from before the restart is asked.
    const auto provider = [&] {
        return std::dynamic_pointer_cast<TrackAppTransparencyProvider>(Get<TrackAppTransparencyProviderBase>());
    };
    const std::int64_t installed = TimeUtil::CurrentTimestamp();
    EXPECT_EQ(provider()->FirstColdStartInstallTimestamp(), installed);
    // Moves the clock so that a time taken anew at the restart would differ from the stored one.
    Clock().Advance(std::chrono::days(3));
    RestartTrack();
    EXPECT_EQ(provider()->FirstColdStartInstallTimestamp(), installed);
    EXPECT_EQ(Get<PreferencesBase>()->GetLong(TrackAppTransparencyProvider::kInstallTimestampKey), installed);

    const auto serverPrefs = std::make_shared<InMemoryPreferences>();
    // With true, for a server, the time is 0 and nothing is written.
    EXPECT_EQ(TrackAppTransparencyProvider(serverPrefs, true).FirstColdStartInstallTimestamp(), 0);
    EXPECT_FALSE(serverPrefs->HasKey(TrackAppTransparencyProvider::kInstallTimestampKey));
}

TEST(TrackUtils, MakesOddClientIdsAndEvenServerIds) {
    for (int i = 0; i < 20; ++i) {
        // The lowest bit is tested rather than a remainder, which would be -1 for a negative odd
        // id. Several draws are made, since one could have the right parity by chance.
        EXPECT_EQ(TrackUtils::GenerateAppLoadId(false) & 1, 1);
        EXPECT_EQ(TrackUtils::GenerateAppLoadId(true) & 1, 0);
    }
    constexpr std::int64_t kSmallest = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(TrackUtils::ServerLoadId(41), 40);
    EXPECT_EQ(TrackUtils::ServerLoadId(40), 40);
    // This odd id goes up to its even neighbour, not down to the smallest value.
    EXPECT_EQ(TrackUtils::ServerLoadId(kSmallest + 1), kSmallest + 2);
}

TEST(TrackHooks, StopAtAFailingHandlerAndRefuseOnceDisposed) {
    TrackHooks hooks;
    std::vector<std::int64_t> heard;
    // Subscribed first, so its exception keeps 3 from the second handler; the exception does not
    // reach the raiser. Once it is removed, 4 is heard, and 5 comes after disposal.
    auto first = hooks.AppLoadIdRefreshed().Subscribe([](const auto&) { throw std::runtime_error("no"); });
    const auto second =
        hooks.AppLoadIdRefreshed().Subscribe([&](const auto& args) { heard.push_back(args.appLoadId); });
    hooks.RaiseAppLoadIdRefreshed(3);
    EXPECT_TRUE(heard.empty());
    first.Reset();
    hooks.RaiseAppLoadIdRefreshed(4);
    hooks.Dispose();
    hooks.RaiseAppLoadIdRefreshed(5);
    EXPECT_THAT(heard, ElementsAre(4));
}

TEST(TrackHooks, AHandlerMayKeepWhatItIsTold) {
    TrackHooks hooks;
    std::vector<TrackCallsGeneratedEventArgs> kept;
    // Copies of the arguments outlive the raise, so they must own their text: a view into the
    // raiser's string would show dashes after the fill below.
    const auto keeping = hooks.TrackCallsGenerated().Subscribe([&](const auto& args) { kept.push_back(args); });
    std::string type = "socialNetworkTransition";
    hooks.RaiseTrackCallsGenerated(type, 1);
    std::ranges::fill(type, '-');  // As when the call that it was told of is gone.
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_EQ(kept[0].trackType, "socialNetworkTransition");
}

}  // namespace
}  // namespace Qorva::Track
