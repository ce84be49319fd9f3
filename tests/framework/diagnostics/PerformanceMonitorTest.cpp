/*
 * Checks the figures behind the performance display: frame rates, the phases of a frame, timed
 * operations, stalls and memory warnings. The tests move the clock by hand and then run a frame,
 * so times are exact and can be compared to the millisecond.
 */
#include "framework/diagnostics/PerformanceMonitor.h"

#include <gmock/gmock.h>

#include "framework/logging/Assertions.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Prefab.h"
#include "tests/support/AppTest.h"

namespace {

using namespace VeskEngineCore;
using namespace testing;
using namespace std::chrono_literals;
using engine::GameObject;

struct PerformanceMonitorTest : test::AppTest {
    static PerformanceMonitor& AddMonitor() {
        GameObject& object = GameObject::Create("Monitor");
        return object.AddComponent<PerformanceMonitor>(PerformanceMonitor::AddParts(object));
    }

    // Passes the same count for both limits, so the averaged rates and the stored samples cover
    // equally many frames.
    static FpsMonitor& AddFpsMonitor(int numSamples) {
        GameObject& object = GameObject::Create("Fps");
        return object.AddComponent<FpsMonitor>(FpsMonitor::Settings{object.AddComponent<OnFrameUpdateHook>(),
                                                                    object.AddComponent<OnFrameEndOfUpdateHook>(),
                                                                    numSamples, numSamples});
    }

    // The clock moves before the frame runs, so the span counts as time since the frame before.
    void RunFrameAfter(base::TimeSpan span) {
        Clock().Advance(span);
        App().RunFrame();
    }
};

TEST_F(PerformanceMonitorTest, AveragesTheLastFramesAndSkipsOneThatTookNoTime) {
    const FpsMonitor& fps = AddFpsMonitor(3);
    Step();
    // The last three that count are 50, 40 and 25 ms, or 20, 25 and 40 frames a second. Their
    // rates are averaged, which gives 28.3; the 0 ms frame would mean a division by zero.
    for (const auto frameTime : {100ms, 50ms, 0ms, 40ms, 25ms}) RunFrameAfter(frameTime);
    EXPECT_NEAR(fps.AverageFPS(), (20 + 25 + 40) / 3.0, 0.001);
}

TEST_F(PerformanceMonitorTest, SplitsEachFrameIntoItsPhases) {
    const FpsMonitor& fps = AddFpsMonitor(2);
    // The phases take time because these callbacks move the clock while the frame runs: 2 ms for
    // updating, 3 ms for drawing.
    const auto updating =
        engine::Application::On(engine::FramePhase::Animation).Subscribe([&] { Clock().Advance(2ms); });
    const auto drawing = engine::Application::On(engine::FramePhase::Render).Subscribe([&] { Clock().Advance(3ms); });
    for (const auto idle : {1ms, 10ms, 20ms, 30ms}) RunFrameAfter(idle);

    const auto& samples = fps.FrameTimeSamples();
    ASSERT_EQ(samples.size(), 2u);
    // The total includes the idle time: 20 + 2 + 3 = 25, then 30 + 2 + 3 = 35. The two older
    // frames have been dropped.
    EXPECT_THAT(samples[0], FieldsAre(2, 3, 25));
    EXPECT_THAT(samples[1], FieldsAre(2, 3, 35));
}

TEST_F(PerformanceMonitorTest, RemembersTheLatestStallsOperationsAndWarnings) {
    EXPECT_THROW(PerformanceMonitor::Instance(), UninitializedVariableException);
    AddMonitor();
    OperationTimer& timer = PerformanceMonitor::Instance().GetOperationTimer();
    const auto& events = PerformanceMonitor::Instance().GetPerformanceEventsMonitor().PerformanceEvents();
    Step();

    timer.StartOperation("load");
    EXPECT_THROW(timer.StartOperation("load"), base::ArgumentException);
    // 66 ms is not yet a stall and 67 ms is, so just one stall is recorded, ahead of the operation
    // that lasts 66 + 67 = 133 ms.
    RunFrameAfter(66ms);
    RunFrameAfter(67ms);
    EXPECT_EQ(timer.EndOperationAndGetMillisecs("load"), 133);
    // An operation that is not running gives -1 and adds no event.
    EXPECT_EQ(timer.EndOperationAndGetMillisecs("load"), -1);
    ASSERT_THAT(events, SizeIs(2));
    EXPECT_THAT(events[0]->ToString(), EndsWith("<color=orange>Stalled for 67 ms</color>"));

    // 2 + 24 = 26 events for 25 places: the oldest, the stall, drops out and the operation moves
    // to the front.
    for (int i = 0; i < 24; ++i) engine::Application::LowMemory().Raise();
    EXPECT_THAT(events, SizeIs(25));
    EXPECT_EQ(events.front()->EventType(), PerformanceEventType::TIMED_OPERATION);
    EXPECT_EQ(events.back()->EventType(), PerformanceEventType::MEMORY_WARNING);
}

TEST_F(PerformanceMonitorTest, WritesAnEventInLocalTimeWithTheDevicesSeparator) {
    Clock().SetUtcNow(base::DateTime(base::CivilTime{2024, 1, 1, 8, 5, 3, 7ms}));
    Clock().SetUtcOffset(1h);
    engine::SystemInfo::Modify([](auto& info) { info.locale = "de_DE"; });
    // 8:05 UTC plus one hour is 9:05, written without leading zeros. German uses a comma, and the
    // zero before it is left out.
    EXPECT_EQ(PerformanceEventTimedOperation("op", 0.5).ToString(),
              "[9:5:3:7]       <color=blue>op took ,5 ms</color>");
}

}  // namespace
