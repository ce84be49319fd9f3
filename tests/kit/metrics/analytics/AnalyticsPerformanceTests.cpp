#include "tests/kit/metrics/analytics/AllocationCount.h"
#include "tests/kit/metrics/analytics/AnalyticsTest.h"

namespace Qorva::Analytics {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using testing::ElementsAre;
using testing::IsEmpty;

class AnalyticsPerformanceTest : public AnalyticsTest {
protected:
    AnalyticsPerformanceTest() { Lifecycle().Start(); }
};

TEST_F(AnalyticsPerformanceTest, SendsEachHistogramsPercentilesWhenThePeriodHasPassed) {
    Analytics()->SetGamePhase(GamePhase::InCoreLoop);
    for (int i = 0; i < 10; ++i) Lifecycle().Update(0.016f);
    Analytics()->DoTrackFrameTime(100);
    EXPECT_THAT(Counts("performance"), IsEmpty());
    Clock().Advance(seconds(60));
    Analytics()->DoTrackFrameTime(16.0);
    EXPECT_THAT(Counts("performance"), ElementsAre("23 fps/InCoreLoop/average/12", "16 fps_p50/InCoreLoop/p50/12",
                                                   "16 fps_p90/InCoreLoop/p90/12", "16 fps_p95/InCoreLoop/p95/12",
                                                   "16 fps_p99/InCoreLoop/p99/12", "100 fps_p100/InCoreLoop/p100/12"));

    // Then twice the period; a phase without new frames sends nothing.
    Clock().Advance(seconds(60));
    Analytics()->DoTrackFrameTime(GamePhase::InMainMenu, 20);
    EXPECT_THAT(Counts("performance"), IsEmpty());
    Clock().Advance(seconds(60));
    Analytics()->DoTrackFrameTime(GamePhase::InMainMenu, 20);
    EXPECT_THAT(Counts("performance"), ElementsAre("20 fps/InMainMenu/average/2", "20 fps_p50/InMainMenu/p50/2",
                                                   "20 fps_p90/InMainMenu/p90/2", "20 fps_p95/InMainMenu/p95/2",
                                                   "20 fps_p99/InMainMenu/p99/2", "20 fps_p100/InMainMenu/p100/2"));
    EXPECT_FALSE(Analytics()->DoTrackFrameTime(-1)) << "a negative frame";
}

TEST_F(AnalyticsPerformanceTest, SlowFramesOnAverageAreSentAfterTheShorterPeriod) {
    Analytics()->DoTrackFrameTime(16);
    Clock().Advance(seconds(15));
    Analytics()->DoTrackFrameTime(16);
    EXPECT_THAT(Counts("performance"), IsEmpty()) << "fast frames wait a minute";
    Analytics()->DoTrackFrameTime(300);  // the average of the three is 110 ms
    EXPECT_EQ(Counts("performance").size(), 6u);

    // The period doubles after each send.
    Clock().Advance(seconds(29));
    Analytics()->DoTrackFrameTime(100);
    EXPECT_THAT(Counts("performance"), IsEmpty());
    Clock().Advance(seconds(1));
    Analytics()->DoTrackFrameTime(100);
    EXPECT_EQ(Counts("performance").size(), 6u);
}

TEST_F(AnalyticsPerformanceTest, AFrameOfAPhaseAndUserDataSeenBeforeAllocatesNothing) {
    Analytics()->SetGamePhase(GamePhase::InCoreLoop);
    // Longer than a text keeps in place, so that a copy of it would allocate.
    Analytics()->SetUserData("a round on the northern face of the mountain");
    Lifecycle().Update(0.016f);  // makes this pair's histogram
    Analytics()->OnHeartBeat();
    std::size_t allocations = 0;
    {
        const test::AllocationCount count;
        for (int i = 0; i < 120; ++i) {
            Clock().Advance(milliseconds(16));
            Lifecycle().Update(0.016f + 0.002f * static_cast<float>(i % 5));
            Analytics()->OnHeartBeat();
        }
        allocations = count.Allocations();
    }
    EXPECT_EQ(allocations, 0u);
}

TEST_F(AnalyticsPerformanceTest, CountsAFrameJustUnderItsBudgetOneBucketLower) {
    const std::pair<double, int> frames[] = {
        {0, 0},     {0.2, 1},   {16.0, 16}, {16.5, 16}, {1000.0f / 60, 17}, {16.7, 17},
        {33.2, 33}, {33.4, 34}, {66.5, 66}, {66.7, 67}, {1000.0f / 15, 67}, {300, 249}};
    for (const auto& [frame, bucket] : frames)
        Analytics()->DoTrackFrameTime(GamePhase::InGame, std::to_string(frame), frame);
    Clock().Advance(seconds(60));
    Analytics()->DoTrackFrameTime(GamePhase::InGame, "last", 1);
    std::map<std::string, std::string> p50;
    for (const auto& count : NewCallsOf<Track::CountArgs>())
        if (count.taxonomy && count.taxonomy->Class() == "p50")
            p50[*count.taxonomy->Phylum()] = std::to_string(count.value.value_or(-1));
    for (const auto& [frame, bucket] : frames)
        EXPECT_EQ(p50["InGame-" + std::to_string(frame)], std::to_string(bucket)) << "frame " << frame;
}

TEST_F(AnalyticsPerformanceTest, HalvesAHistogramRatherThanLetABucketOverflow) {
    Analytics()->DoTrackFrameTime(40);
    Analytics()->DoTrackFrameTime(40);
    for (int i = 0; i < 0xFFFF; ++i) Analytics()->DoTrackFrameTime(16);
    Clock().Advance(seconds(60));
    Analytics()->DoTrackFrameTime(16);  // finds its bucket full
    EXPECT_THAT(Counts("performance"), ElementsAre("16 fps/InGame/average/32769", "16 fps_p50/InGame/p50/32769",
                                                   "16 fps_p90/InGame/p90/32769", "16 fps_p95/InGame/p95/32769",
                                                   "16 fps_p99/InGame/p99/32769", "40 fps_p100/InGame/p100/32769"));
}

TEST_F(AnalyticsPerformanceTest, MeasuresLoadsWithoutTheBackground) {
    BuildAnalytics([](AnalyticsSettings::Builder& settings) { settings.coldStartLoadTime = 3; });
    Lifecycle().Start();
    Clock().Advance(milliseconds(4600));
    EXPECT_TRUE(Analytics()->OnStartInteractive("menu"));
    EXPECT_THAT(Counts("performance"),
                ElementsAre("8 load_time/load_screen/total_time/cold_boot/" + std::string(kAppVersion)));

    EXPECT_TRUE(Analytics()->OnStopInteractive());
    Clock().Advance(seconds(2));
    Lifecycle().Pause(true);
    Clock().Advance(seconds(60));
    Lifecycle().Pause(false);
    Clock().Advance(milliseconds(500));
    EXPECT_TRUE(Analytics()->OnStartInteractive());
    EXPECT_THAT(Counts("performance"),
                ElementsAre("2 load_time/load_screen/total_time/phase_transition/" + std::string(kAppVersion)))
        << "2.5 seconds, to the even";

    Lifecycle().Pause(true);
    Lifecycle().Pause(false);
    Clock().Advance(milliseconds(2500));
    EXPECT_TRUE(Analytics()->OnStartInteractive()) << "after a resume, though interactive";
    EXPECT_THAT(Counts("performance"),
                ElementsAre("2 load_time/load_screen/total_time/after_resume/" + std::string(kAppVersion)));
    EXPECT_FALSE(Analytics()->OnStartInteractive()) << "interactive already";
    EXPECT_THAT(Log(), testing::Contains(testing::HasSubstr("already interactive. Last state is StartedInteractive.")));
}

}  // namespace
}  // namespace Qorva::Analytics
