#include "tests/kit/services/track/TrackServiceTest.h"

namespace Qorva::Track {
namespace {

class TrackHeartbeatTest : public TrackServiceTest {
protected:
    /// A player whom the one-in-1000 sampling picks.
    void SignInSampledPlayer() {
        SignIn()->SetPlayerId(Pid(4000));
        GoOnline();
    }

    /// Offline meanwhile, so that no request is under way while the clock runs ahead of the server.
    void StepUntilReport() {
        GoOffline();
        StepFor(std::chrono::seconds(61));
        GoOnline();
    }

    std::vector<base::Dictionary> Reports() {
        std::vector<base::Dictionary> reports;
        for (const auto& record : RecordsOf(server.Requests("track/events")))
            if (TextAt(record, "counter") == "csharp") reports.push_back(record);
        return reports;
    }
};

TEST_F(TrackHeartbeatTest, ReportsTheCallsOfEachApiOnceAnInterval) {
    SignInSampledPlayer();
    Track()->AppLoadId();
    for (int i = 0; i < 3; ++i) Track()->LogCount({.counter = "c"});
    Track()->LogVisit({});
    StepUntilReport();
    ASSERT_TRUE(PumpUntil([&] {
        Track()->SendImmediately();  // Once the batch that may be under way has come back.
        return !Reports().empty();
    }));

    const auto report = Reports().front();
    EXPECT_EQ(TextAt(report, "value"), "4");
    EXPECT_EQ(TextAt(report, "kingdom"), "MobileQDKHeartbeatV1.0");
    EXPECT_EQ(TextAt(report, "class"), kAppId);
    EXPECT_EQ(TextAt(report, "family"), "0");
    EXPECT_EQ(TextAt(report, "overrideAppId"), "5005067");
    EXPECT_EQ(TextAt(report, "attribute"), std::to_string(*Track()->AppLoadId()));
    EXPECT_NEAR(std::stod(TextAt(report, "phylum")), static_cast<double>(TimeUtil::CurrentTimestamp()), 2)
        << "the time of sending, for a heartbeat's call only";
    const std::string statistics = TextAt(report, "genus");
    EXPECT_THAT(statistics, testing::StartsWith("0:0;1:0;2:0;3:0;4:3;5:0;"));
    EXPECT_THAT(statistics, testing::HasSubstr(";31:1;32:0"));
    EXPECT_EQ(std::ranges::count(statistics, ';'), 32);
}

TEST_F(TrackHeartbeatTest, SamplesOneClientInAThousand) {
    SignIn();
    GoOnline();
    Track()->LogCount({.counter = "c"});
    StepUntilReport();
    Track()->SendImmediately();
    AwaitRequests(1, "track/events");
    ASSERT_TRUE(AwaitAnswers());
    EXPECT_TRUE(Reports().empty());
}

TEST_F(TrackHeartbeatTest, PausesAfterTenFailedFlushesOfTheNormalQueueAndResumesWithAGoodOne) {
    SignInSampledPlayer();
    GoOffline();
    const auto& scheduler = std::dynamic_pointer_cast<TrackHeartbeat>(Get<TrackHeartbeatBase>())->JobScheduler();
    for (int i = 0; i < 9; ++i) {
        Track()->LogCount({.counter = "c"});
        Track()->SendImmediately();
    }
    EXPECT_EQ(scheduler->State(), PeriodicJobSchedulerState::Running);
    Track()->LogCount({.counter = "c"});
    Track()->SendImmediately();
    EXPECT_EQ(scheduler->State(), PeriodicJobSchedulerState::Stopped);

    GoOnline();
    Track()->SendImmediately();
    ASSERT_TRUE(PumpUntil([&] { return scheduler->State() == PeriodicJobSchedulerState::Running; }));
}

TEST_F(TrackHeartbeatTest, SettingsBuildOnlyWithAPositiveIntervalAndCopyBuiltOnes) {
    const auto defaults = TrackHeartbeatSettings::Builder().Build();
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->interval, std::chrono::seconds(60));
    EXPECT_FALSE(defaults->initializeForServer);
    const auto server =
        TrackHeartbeatSettings::Builder{.interval = std::chrono::seconds(5), .initializeForServer = true}.Build();
    const auto copy = TrackHeartbeatSettings::Builder::From(*server).Build();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, server);
    EXPECT_EQ(copy->interval, std::chrono::seconds(5));
    EXPECT_TRUE(copy->initializeForServer);

    LogEverything();
    EXPECT_EQ(TrackHeartbeatSettings::Builder{.interval = base::TimeSpan::zero()}.Build(), nullptr);
    EXPECT_THAT(Log(), testing::Contains(testing::HasSubstr("Interval > TimeSpan.Zero")));
}

}  // namespace
}  // namespace Qorva::Track
