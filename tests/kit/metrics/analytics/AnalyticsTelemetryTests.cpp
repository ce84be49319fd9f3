/*
 * Drives the telemetry with a clock the tests move by hand and reads its reports back from a track
 * service that records each call. Recorded events and code flows gather in memory, and a report
 * leaves when a later call finds the back-off over: 60 seconds at first, then 120. The tests
 * therefore gather samples, advance the clock and make one more call, which is itself part of the
 * report. Reading the counts also uses them up, so each check sees only what came after the one
 * before it.
 */
#include "tests/kit/metrics/analytics/AnalyticsTest.h"

namespace Qorva::Analytics {
namespace {

using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;
using testing::ElementsAre;
using testing::IsEmpty;

class AnalyticsTelemetryTest : public AnalyticsTest {
protected:
    // The base constructor has already built the container by now. A test that calls
    // BuildAnalytics() again gets a new lifecycle and has to start that one itself.
    AnalyticsTelemetryTest() { Lifecycle().Start(); }

    // Looked up on each call, so that after a rebuild it reaches the new container's telemetry.
    AnalyticsTelemetry& Telemetry() { return *Get<AnalyticsTelemetry>(); }
};

TEST_F(AnalyticsTelemetryTest, ReportsTheHistogramOfEachEventAfterTheBackOff) {
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Telemetry().OnRecordedEvent("load", milliseconds(10)));
    EXPECT_THAT(Counts("event"), IsEmpty());
    Clock().Advance(seconds(60));
    EXPECT_TRUE(Telemetry().OnRecordedEvent("load", seconds(1)));
    // The average is (3 * 10 + 1000) / 4 = 257.5, cut to 257. Half of the four samples lie at 10
    // ms, so p50 is 10, while p90 and above need the fourth sample and give 1000. The last number
    // is the sample count.
    EXPECT_THAT(Counts("event"),
                ElementsAre("257 load/InGame/average/4", "10 load/InGame/p50/4", "1000 load/InGame/p90/4",
                            "1000 load/InGame/p95/4", "1000 load/InGame/p99/4", "1000 load/InGame/p100/4"));

    // The next report waits twice as long; a long event lands in the last bucket with its whole duration.
    Clock().Advance(seconds(60));
    // Only 60 of the 120 seconds have passed, so this sample is kept and not reported. The one
    // after the next advance triggers the report, which counts both.
    Telemetry().OnRecordedEvent("load", "boss", seconds(90));
    EXPECT_THAT(Counts("event"), IsEmpty());
    Clock().Advance(seconds(60));
    Telemetry().OnRecordedEvent("load", "boss", seconds(90));
    EXPECT_THAT(Counts("event"), ElementsAre("90000 load/InGame/average/2/boss", "90000 load/InGame/p50/2/boss",
                                             "90000 load/InGame/p90/2/boss", "90000 load/InGame/p95/2/boss",
                                             "90000 load/InGame/p99/2/boss", "90000 load/InGame/p100/2/boss"));
}

TEST_F(AnalyticsTelemetryTest, HalvesTheCountsAndTotalsOfAHistogramWhoseBucketIsFull) {
    for (int i = 0; i < 2; ++i) Telemetry().OnRecordedEvent("tick", seconds(1));
    // Fills the 10 ms bucket to 65535, the most that 16 bits hold. The clock stands still
    // meanwhile, so no report empties it.
    for (int i = 0; i < 0xFFFF; ++i) Telemetry().OnRecordedEvent("tick", milliseconds(10));
    Clock().Advance(seconds(60));
    Telemetry().OnRecordedEvent("tick", milliseconds(10));  // finds its bucket full
    // Each bucket keeps the mean of its samples.
    EXPECT_THAT(Counts("event"),
                ElementsAre("10 tick/InGame/average/32769", "10 tick/InGame/p50/32769", "10 tick/InGame/p90/32769",
                            "10 tick/InGame/p95/32769", "10 tick/InGame/p99/32769", "1000 tick/InGame/p100/32769"));
}

TEST_F(AnalyticsTelemetryTest, LeavesTheBackgroundOutOfEventsButNotOutOfCodeFlows) {
    std::vector<std::pair<std::string, base::TimeSpan>> ended;
    std::vector<std::string> missing;
    auto endedToken = Get<AnalyticsHooks>()->Event<RecordedEventArgs>().Subscribe(
        [&](const RecordedEventArgs& args) { ended.emplace_back(args.eventName, args.duration); });
    auto missingToken = Get<AnalyticsHooks>()->Event<MissingCodeFlowEventArgs>().Subscribe(
        [&](const MissingCodeFlowEventArgs& args) { missing.push_back(args.codeFlowName); });

    const RecordedEventId before = Telemetry().BeginRecordedEvent("before");
    const CodeFlowId flow = Telemetry().BeginCodeFlow("sync", "");
    ASSERT_TRUE(before.IsValid());
    ASSERT_TRUE(flow.IsValid());
    Clock().Advance(seconds(1));
    Lifecycle().Pause(true);
    Clock().Advance(minutes(10));
    // Begun in the background: the 5 seconds until the resume do not count, only the second after
    // it.
    const RecordedEventId during = Telemetry().BeginRecordedEvent("during");
    Clock().Advance(seconds(5));
    Lifecycle().Pause(false);
    Clock().Advance(seconds(1));
    EXPECT_TRUE(Telemetry().EndRecordedEvent(before));
    EXPECT_TRUE(Telemetry().EndRecordedEvent(during));
    // "before" has one second ahead of the pause and one after the resume. The 605 seconds between
    // them are left out.
    EXPECT_THAT(ended, ElementsAre(std::pair<std::string, base::TimeSpan>("before", seconds(2)),
                                   std::pair<std::string, base::TimeSpan>("during", seconds(1))));

    // The flow is 607 seconds old by the clock, pause included, and that is enough to be missing.
    // Background time does not extend its life as it does that of an event.
    Telemetry().OnHeartBeat();
    EXPECT_THAT(missing, ElementsAre("sync"));
    EXPECT_FALSE(Telemetry().EndCodeFlowWithSuccess(flow, "late")) << "already counted as missing";
    EXPECT_FALSE(Telemetry().EndRecordedEvent(before)) << "ended already";
}

TEST_F(AnalyticsTelemetryTest, TheHeartbeatDiscardsOnlyTheEventsBegunTooLongAgoAndCountsNone) {
    std::vector<std::string> discarded;
    auto token = Get<AnalyticsHooks>()->Event<DiscardedRecordedEventArgs>().Subscribe(
        [&](const DiscardedRecordedEventArgs& args) { discarded.push_back(args.eventName); });
    const RecordedEventId old = Telemetry().BeginRecordedEvent("old");
    Clock().Advance(minutes(2));
    const RecordedEventId young = Telemetry().BeginRecordedEvent("young");
    Clock().Advance(minutes(3));
    // "old" is exactly 300 seconds old here and goes, so the limit itself already counts as too
    // long; "young" is at 180 seconds and stays.
    Telemetry().OnHeartBeat();
    EXPECT_THAT(discarded, ElementsAre("old"));
    EXPECT_THAT(Problems(), testing::Contains(testing::HasSubstr("Recorded event 'old' was begun but not ended after "
                                                                 "300 seconds. Presumed leaking. Discarding.")));
    EXPECT_FALSE(Telemetry().EndRecordedEvent(old));
    EXPECT_TRUE(Telemetry().EndRecordedEvent(young));
    // Ending "young" triggers the overdue report. It holds that single sample of 180000 ms and
    // nothing for "old", since a discarded event leaves no duration behind.
    EXPECT_THAT(Counts("event"),
                ElementsAre("180000 young/InGame/average/1", "180000 young/InGame/p50/1", "180000 young/InGame/p90/1",
                            "180000 young/InGame/p95/1", "180000 young/InGame/p99/1", "180000 young/InGame/p100/1"));
}

TEST_F(AnalyticsTelemetryTest, OfSeveralFlowsFoundMissingAtOnceOnlyTheLastReports) {
    for (const std::string_view name : {"a", "b", "c"}) Telemetry().BeginCodeFlow(name, "");
    Clock().Advance(minutes(5));
    Telemetry().OnHeartBeat();
    // Had the first reported, the other two would wait for the next, later report.
    EXPECT_THAT(Counts("code_flow"),
                ElementsAre("1 a/InGame/Missing/1", "1 b/InGame/Missing/1", "1 c/InGame/Missing/1"));
}

TEST_F(AnalyticsTelemetryTest, AFullTableStillReportsAndThenTakesOutcomesAgain) {
    // With room for one entry, the first distinct outcome fills the table.
    BuildAnalytics([](AnalyticsSettings::Builder& settings) { settings.telemetryCodeFlowLimit = 1; });
    Lifecycle().Start();
    const auto end = [&](std::string_view name, bool success) {
        const CodeFlowId id = Telemetry().BeginCodeFlow(name, "");
        return success ? Telemetry().EndCodeFlowWithSuccess(id, std::nullopt)
                       : Telemetry().EndCodeFlowWithFailure(id, "timeout");
    };
    EXPECT_TRUE(end("login", true));
    EXPECT_TRUE(end("shop", false)) << "ended, though the full table drops its outcome";
    Clock().Advance(seconds(60));
    // This call finds the back-off over and sends the table. Its own outcome is still dropped,
    // because the table was full when it arrived; the report empties it for the next one.
    EXPECT_TRUE(end("shop", false));
    EXPECT_THAT(Counts("code_flow"), ElementsAre("1 login/InGame/Success/1"));
    Clock().Advance(seconds(120));
    EXPECT_TRUE(end("shop", false));
    // A count of 1 shows that both earlier "shop" failures were dropped and not held back for
    // later.
    EXPECT_THAT(Counts("code_flow"), ElementsAre("1 shop/InGame/Failure_timeout/1"));

    const CodeFlowId open = Telemetry().BeginCodeFlow("open", "");
    EXPECT_FALSE(Telemetry().EndCodeFlowWithFailure(open, "")) << "a failure needs its text";
    // The id after the largest one skips 0 and goes to 1.
    EXPECT_EQ((CodeFlowId{0xFFFFFFFF}.Next()), CodeFlowId{1});
}

TEST_F(AnalyticsTelemetryTest, ReportsTheKeysInTheOrderAReaderSortsWordsIn) {
    const auto succeed = [&](std::string_view name) {
        Telemetry().EndCodeFlowWithSuccess(Telemetry().BeginCodeFlow(name, ""), std::nullopt);
    };
    for (const std::string_view name : {"b", "B", "a", "_x", "2d"}) succeed(name);
    Clock().Advance(seconds(60));
    // The sixth outcome triggers the report and is part of it, hence the 2 for "a". Letter case
    // decides only between equal words, with the small letter first.
    succeed("a");
    // Byte order would give "2d", "B", "_x", "a", "b".
    EXPECT_THAT(Counts("code_flow"),
                ElementsAre("1 _x/InGame/Success/1", "1 2d/InGame/Success/1", "2 a/InGame/Success/2",
                            "1 b/InGame/Success/1", "1 B/InGame/Success/1"));
}

TEST_F(AnalyticsTelemetryTest, WrapsATaskAsAFlowAndAnEvent) {
    std::vector<CodeFlowEventArgs> flows;
    auto token = Get<AnalyticsHooks>()->Event<CodeFlowEventArgs>().Subscribe(
        [&](const CodeFlowEventArgs& args) { flows.push_back(args); });
    const AnalyticsTelemetryWrapper wrapper(Get<AnalyticsTelemetryBase>(), "shop");
    base::TaskCompletionSource<Result<>> failing;
    const auto wrapped = wrapper.WrapWithTelemetry("Buy", failing.GetTask());
    Clock().Advance(milliseconds(250));
    // An error result is an ordinary value to the task: the wrapped task succeeds and hands the
    // failed result on, while the flow is recorded as a failure.
    failing.TrySetResult(Result<>::Error(nullptr, "refused"));
    ASSERT_TRUE(wrapped.IsSucceeded());
    EXPECT_FALSE(wrapped.Result().IsSuccessful());
    base::TaskCompletionSource<> plain;
    const auto wrappedPlain = wrapper.WrapWithTelemetry("Load", plain.GetTask());
    plain.TrySetResult();
    ASSERT_EQ(flows.size(), 2u);
    EXPECT_EQ(flows[0].codeFlowName, "Buy");
    EXPECT_EQ(flows[0].codeFlowUserData, "shop");
    EXPECT_EQ(flows[0].state, CodeFlowState::Failure);
    // With a null error the flow's text is "unknown"; the message "refused" is not used in its
    // place.
    EXPECT_EQ(flows[0].codeFlowInfo, "unknown");
    EXPECT_EQ(flows[1].state, CodeFlowState::Success);
    // A task without a value comes back as one with a successful Result<>.
    EXPECT_TRUE(wrappedPlain.Result().IsSuccessful());
}

TEST_F(AnalyticsTelemetryTest, OverADisposedTrackPackageEveryCallIsRefused) {
    const auto trackPackage = Get<Track::TrackPackageBase>();
    trackPackage->Dispose();
    const AnalyticsPackage package(Get<AnalyticsSettings>(), trackPackage, Get<PreferencesBase>(),
                                   Get<ServicesCommonPackageBase>(), Get<IApplicationLifecycleConsumer>());
    const auto telemetry = package.AnalyticsTelemetry();
    ASSERT_TRUE(telemetry);
    // Drops what was logged while the package was built, so that the checks below see only the
    // messages of these calls.
    ClearLog();
    EXPECT_FALSE(telemetry->BeginRecordedEvent("load").IsValid());
    EXPECT_FALSE(telemetry->BeginCodeFlow("sync", "").IsValid());
    EXPECT_FALSE(telemetry->IsActive());
    EXPECT_THAT(Problems(), testing::Contains(testing::HasSubstr("AnalyticsTelemetry has no shared state to work on")));
    EXPECT_THAT(Problems(), testing::Not(testing::Contains(testing::HasSubstr("has been reached"))));

    // Nor does one reach for the settings of a shared state that kept nothing and was marked started by hand.
    const auto hollow =
        std::make_shared<SharedState>(Get<AnalyticsSettings>(), trackPackage->Service(), Get<PreferencesBase>());
    // Setting the flag by hand gets past the check for a start, which leaves the checks on the
    // missing parts to refuse the calls.
    hollow->hasStarted = true;
    const auto byHand = std::make_shared<AnalyticsTelemetry>(hollow, Get<AnalyticsHooks>());
    byHand->BeginProcessing();
    EXPECT_FALSE(byHand->BeginRecordedEvent("load").IsValid());
    EXPECT_FALSE(byHand->EndRecordedEvent(RecordedEventId{1}));
    EXPECT_FALSE(byHand->OnRecordedEvent("load", seconds(1)));
    EXPECT_FALSE(byHand->BeginCodeFlow("sync", "").IsValid());
    EXPECT_FALSE(byHand->EndCodeFlowWithSuccess(CodeFlowId{1}, "done"));
    EXPECT_FALSE(byHand->EndCodeFlowWithFailure(CodeFlowId{1}, "timeout"));
    byHand->OnAppPaused();
    byHand->OnAppResumed();
    // Long enough for the heartbeat to look for leaks and missing flows, had there been any to
    // keep.
    Clock().Advance(minutes(10));
    byHand->OnHeartBeat();
    EXPECT_FALSE(byHand->IsActive());
}

TEST_F(AnalyticsTelemetryTest, FailsSamplesWhenTheSettingsGiveNoBuckets) {
    // Every power of 1 is 1, so the bucket bounds cannot grow and no histogram can be laid out.
    // The sample is then refused with a logged problem.
    BuildAnalytics([](AnalyticsSettings::Builder& settings) { settings.recordedEventTimePowerBase = 1; });
    Lifecycle().Start();
    EXPECT_FALSE(Telemetry().OnRecordedEvent("load", seconds(1)));
    EXPECT_THAT(Problems(), testing::Contains(testing::HasSubstr("OnRecordedEvent() failed")));
}

}  // namespace
}  // namespace Qorva::Analytics
