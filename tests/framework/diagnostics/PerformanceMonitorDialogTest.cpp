/*
 * Checks what the performance dialog shows against the monitor it belongs to. The fixture builds
 * both and ties them together through the monitor's settings; the tests then add events, run
 * frames and compare labels, list entries and graph values with the monitor's own figures. Memory
 * text and the stall alert are checked on their own, with fixed numbers.
 */
#include "framework/diagnostics/UIPerformanceMonitorDialogView.h"

#include <gmock/gmock.h>

#include "framework/diagnostics/DiagnosticsTemplates.h"
#include "framework/logging/RichTextExtensions.h"
#include "framework/utils/DeviceInfo.h"
#include "platform/engine/scene/Resources.h"
#include "platform/engine/ui/Canvas.h"
#include "tests/support/AppTest.h"

namespace {

using namespace VeskEngineCore;
using namespace testing;
using engine::GameObject;

struct PerformanceMonitorDialogTest : test::AppTest {
    void SetUp() override {
        DiagnosticsTemplates::Register();
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        GameObject& dialog =
            engine::Resources::LoadPrefab(DiagnosticsTemplates::kPerformanceMonitorDialogPath).Instantiate(&canvas);
        view = dialog.GetComponent<UIPerformanceMonitorDialogView>();
        GameObject& object = GameObject::Create("Monitor");
        // The settings come from AddParts(), which works on the same object, and the dialog has to
        // be filled in before they are handed to AddComponent().
        PerformanceMonitor::Settings settings = PerformanceMonitor::AddParts(object);
        settings.dialogView = view.Get();
        monitor = object.AddComponent<PerformanceMonitor>(settings);
    }

    // Runs a frame first, so an event added just before the call is in the list.
    std::vector<std::string> ListedEvents() {
        Step();
        std::vector<std::string> texts;
        for (const auto* item : view->GetGameObject().GetComponentsInChildren<UIPerformanceEvent>())
            texts.push_back(item->Config()->text);
        return texts;
    }

    std::string Text(const std::string& path) const {
        return view->GetGameObject().FindChild(path)->GetComponent<engine::Label>()->GetText();
    }

    engine::Handle<UIPerformanceMonitorDialogView> view;
    engine::Handle<PerformanceMonitor> monitor;
};

TEST_F(PerformanceMonitorDialogTest, OpensOnlyWhenToggledAndFollowsTheEvents) {
    EXPECT_FALSE(view->IsShowing());
    OperationTimer& timer = monitor->GetOperationTimer();
    // The operation ends before the dialog is first opened, so the list must be filled from events
    // that the monitor already holds.
    timer.StartOperation("load-game");
    timer.EndOperationAndGetMillisecs("load-game");
    Step(3);

    monitor->TogglePerformanceMonitorView();
    EXPECT_TRUE(view->IsShowing());
    EXPECT_THAT(ListedEvents(), ElementsAre(HasSubstr("load-game")));
    // Formats the expected number the way the dialog does, so the check does not depend on the
    // device's separator.
    EXPECT_EQ(Text("Average FPS/Value"), DeviceInfo::FormatNumber(monitor->GetFpsMonitor().AverageFPS(), "##.#"));
    EXPECT_THAT(Text("DevicePanel/Device"), StartsWith(RichTextColor("Device Name:     ", "black")));
    EXPECT_EQ(std::ranges::count(Text("DevicePanel/Device"), '\n'), 7);

    monitor->GetPerformanceEventsMonitor().AddPerformanceEvent(std::make_shared<PerformanceEventMemoryWarning>());
    EXPECT_THAT(ListedEvents(), ElementsAre(HasSubstr("load-game"), HasSubstr("low-memory")));

    monitor->TogglePerformanceMonitorView();
    EXPECT_FALSE(view->IsShowing());
}

TEST_F(PerformanceMonitorDialogTest, GraphsTheFramesItHasAndShowsTheNewest) {
    // Leaves 100 samples for a graph of 300 bars, so the last 200 bars must stay at zero.
    Step(101);
    view->ConfigureFrameTimesBarGraph();
    const auto& samples = monitor->GetFpsMonitor().FrameTimeSamples();
    ASSERT_EQ(samples.size(), 100u);
    ASSERT_EQ(view->OtherTimes().size(), 300u);
    // The values are running sums: the render bar includes the update phase, and the last one
    // reaches the whole frame time.
    EXPECT_FLOAT_EQ(view->RenderTimes()[99], samples[99].updatePhaseMsecs + samples[99].renderPhaseMsecs);
    EXPECT_FLOAT_EQ(view->OtherTimes()[99], samples[99].totalMsecs);
    EXPECT_GT(view->OtherTimes()[99], 0);
    EXPECT_THAT(std::vector(view->OtherTimes().begin() + 100, view->OtherTimes().end()), Each(0));

    view->OnRefreshFrameTimesGraphClicked();
    const auto& holder = *view->GetGameObject().FindChild("FrameTimes/Holder");
    // 300 * 3 - 860 = 40, so the holder moves 40 to the left and brings the newest bars into view.
    EXPECT_EQ(holder.GetTransform().localPosition, glm::vec3(-(300 * 3 - 860), 0, 0));
}

TEST_F(PerformanceMonitorDialogTest, DescribesMemoryAndCountsNothingReservedAsFull) {
    constexpr std::uint64_t kMegabyte = 1024 * 1024;
    // With nothing reserved the fill is 1 instead of a division by zero. A zero is written as no
    // digit at all, hence " /  mb"; 1.5 of 6 megabytes gives a quarter.
    for (const auto& [figures, text, fill] : {std::tuple{MemoryUsage::Figures{0, 0}, " /  mb", 1.0f},
                                              {{kMegabyte * 3 / 2, kMegabyte * 6}, "1.5 / 6 mb", 0.25f},
                                              {{kMegabyte, 0}, "1 /  mb", 1.0f}})
        EXPECT_THAT(UIPerformanceMonitorDialogView::DescribeMemory(figures), FieldsAre(text, fill));
    // The heap's figures depend on the allocator, which a sanitizer replaces; the process always has some.
    EXPECT_GT(MemoryUsage::Process().used, 0u);
}

TEST_F(PerformanceMonitorDialogTest, TheTriggerFlashesAStallAndThenRemovesItself) {
    GameObject& trigger = GameObject::Create("Trigger");
    GameObject& alert = trigger.AddChild("Alert");
    alert.SetActive(false);
    auto& label = alert.AddComponent<engine::Label>();
    auto& button = trigger.AddComponent<PerformanceMonitorTriggerButton>(
        PerformanceMonitorTriggerButton::Parts{.stallAlertGameObject = alert, .stallAlertText = label});
    // The time comes in seconds and is shown in milliseconds: 0.0704 becomes 70.4.
    button.HandleStallDetected(0.0704f);
    EXPECT_TRUE(alert.IsActiveSelf());
    EXPECT_EQ(label.GetText(), "Stall\n70.4ms");

    // The whole object goes, not just the button, so trigger, alert and label must not be used
    // after this frame.
    const engine::Handle<GameObject> handle = &trigger;
    Step();
    EXPECT_FALSE(handle);
}

}  // namespace
