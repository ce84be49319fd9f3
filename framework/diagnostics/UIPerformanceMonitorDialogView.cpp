/*
 * Fills a diagnostics dialog from PerformanceMonitor, MemoryUsage and DeviceInfo, and drives a
 * small frame-rate and stall indicator. Showing the dialog runs ConfigureView, which builds every
 * section. From then on Update refreshes the frame-rate and memory figures, the bar graphs wait
 * for a refresh click, and the event list is rebuilt whenever an event arrives through the
 * subscription held between OnEnable and OnDisable. Widget handles are tested before use, so a
 * part left empty just drops out of the view.
 */
#include "framework/diagnostics/UIPerformanceMonitorDialogView.h"

#include <cmath>

#include "framework/logging/RichTextExtensions.h"
#include "framework/utils/DeviceInfo.h"
#include "platform/engine/scene/Scene.h"

namespace VeskEngineCore {
namespace {

// The cast comes before the divisions so that the fraction survives: 13107200 bytes give 12.5,
// where integer division would give 12.
std::string Megabytes(std::uint64_t bytes) {
    return DeviceInfo::FormatNumber(static_cast<double>(bytes) / 1024 / 1024, "##.#");
}

}  // namespace

void UIPerformanceEvent::Configure() {
    if (_text && Config()) _text->SetText(Config()->text);
}

// The dialog.

std::pair<std::string, float> UIPerformanceMonitorDialogView::DescribeMemory(MemoryUsage::Figures figures) {
    // The zero test avoids a division by zero. With 10 MB used of 40 MB reserved the fill is 0.25;
    // the division is done in double and narrowed to float last.
    const float fill =
        figures.reserved == 0
            ? 1
            : static_cast<float>(static_cast<double>(figures.used) / static_cast<double>(figures.reserved));
    return {Megabytes(figures.used) + " / " + Megabytes(figures.reserved) + " mb", fill};
}

std::string UIPerformanceMonitorDialogView::DeviceInfoText() {
    using namespace DeviceInfo;
    // Only the label is coloured. The third argument replaces the line break instead of preceding
    // it, so a unit has to bring its own, as " MB\n" does.
    const auto line = [](std::string_view label, const std::string& value, std::string_view end = "\n") {
        return RichTextColor(label, "black") + value + std::string(end);
    };
    // Each label is padded to 17 characters, so the values line up in a fixed-width font. Keep
    // that width when adding a line.
    return line("Device Name:     ", Name()) + line("Device Type:     ", Type()) + line("Device Model:    ", Model()) +
           line("OS:              ", OSFamily() + ", " + OS()) +
           line("Graphics Card:   ", GraphicsCardType() + ", " + GraphicsCardName()) +
           line("System Memory:   ", std::to_string(SystemMemoryMB()), " MB\n") +
           line("Graphics Memory: ", std::to_string(GraphicsMemoryMB()), " MB\n");
}

UIPerformanceMonitorDialogView::UIPerformanceMonitorDialogView(Parts parts)
    : _parts(std::move(parts)),
      _updateTimes(FpsMonitor::kDefaultNumFrameTimeSamples),
      _renderTimes(FpsMonitor::kDefaultNumFrameTimeSamples),
      _otherTimes(FpsMonitor::kDefaultNumFrameTimeSamples) {}

// Prepares list items ahead of the first fill; without both the list and the prefab there is
// nothing to prepare.
void UIPerformanceMonitorDialogView::Awake() {
    if (_parts.performanceEventsScrollView && _parts.performanceEventPrefab)
        _parts.performanceEventsScrollView->PreloadItemPrefabs(_parts.performanceEventPrefab, kNumPreloadedEvents);
}

void UIPerformanceMonitorDialogView::OnEnable() {
    // The handler captures this, so the subscription must not outlive the view. OnDisable gives it
    // up by assigning an empty one.
    _eventsSubscription = PerformanceEventsMonitor::OnNewPerformanceEventRaised().Subscribe(
        [this](const IPerformanceEvent& performanceEvent) { HandleNewPerformanceEventRaised(performanceEvent); });
}

void UIPerformanceMonitorDialogView::OnDisable() {
    _eventsSubscription = {};
}

// Runs every frame, so it is limited to the few labels and sliders whose figures keep changing.
// Rebuilding the graphs or the event list here would repeat that work each frame.
void UIPerformanceMonitorDialogView::Update() {
    ConfigureFpsCountersView();
    ConfigureMemoryUsageView();
}

bool UIPerformanceMonitorDialogView::IsShowing() const {
    // An object's own flag can be on while an inactive parent hides it, so both are asked.
    return GetGameObject().IsActiveSelf() && GetGameObject().IsActiveInHierarchy();
}

void UIPerformanceMonitorDialogView::Show(bool show) {
    GetGameObject().SetActive(show);
    if (show) ConfigureView();
}

void UIPerformanceMonitorDialogView::ConfigureView() {
    ConfigureFpsCountersView();
    ConfigureFrameTimesBarGraph();
    ConfigureMemoryUsageView();
    // A fresh show scrolls to the end of the list; rebuilds caused by a new event pass false and
    // request no scrolling.
    ConfigurePerformanceEventsView(true);
    if (_parts.deviceInfoText) _parts.deviceInfoText->SetText(DeviceInfoText());
}

void UIPerformanceMonitorDialogView::ConfigureFpsCountersView() {
    const FpsMonitor& fps = PerformanceMonitor::Instance().GetFpsMonitor();
    // The frame time is in seconds: 0.02 shows as 50 frames per second and 20 milliseconds.
    const float frameTime = fps.FrameTime();
    if (_parts.currentFPSText) _parts.currentFPSText->SetText(DeviceInfo::FormatNumber(1 / frameTime, "##.##"));
    if (_parts.frameTimeText) _parts.frameTimeText->SetText(DeviceInfo::FormatNumber(frameTime * 1000, "##.##"));
    if (_parts.averageFPSText) _parts.averageFPSText->SetText(DeviceInfo::FormatNumber(fps.AverageFPS(), "##.#"));
}

void UIPerformanceMonitorDialogView::ConfigureFrameTimesBarGraph() {
    const FpsMonitor& fps = PerformanceMonitor::Instance().GetFpsMonitor();
    const auto& samples = fps.FrameTimeSamples();
    // The clamp comes before the cast because a negative count would wrap to a huge size.
    const auto count = static_cast<std::size_t>(std::max(fps.NumFrameTimeSamples(), 0));
    // The buffers are reused between refreshes and replaced by zero-filled ones only when the
    // monitor's sample count has changed.
    for (auto* times : {&_updateTimes, &_renderTimes, &_otherTimes})
        if (times->size() != count) *times = std::vector<float>(count);
    // Entries past the history keep what they had.
    for (std::size_t i = 0; i < samples.size() && i < count; ++i) {
        // The three values are running totals, not separate phases. A frame with 4 ms of update, 6
        // ms of render and 12 ms in total gives 4, 10 and 12, so the differences between the
        // graphs are the render time and the remainder.
        _updateTimes[i] = static_cast<float>(samples[i].updatePhaseMsecs);
        _renderTimes[i] = static_cast<float>(samples[i].updatePhaseMsecs + samples[i].renderPhaseMsecs);
        _otherTimes[i] = static_cast<float>(samples[i].totalMsecs);
    }
    if (_parts.updateTimesBarGraph) _parts.updateTimesBarGraph->SetDataPoints(_updateTimes);
    if (_parts.renderTimesBarGraph) _parts.renderTimesBarGraph->SetDataPoints(_renderTimes);
    if (_parts.otherTimesBarGraph) _parts.otherTimesBarGraph->SetDataPoints(_otherTimes);
}

void UIPerformanceMonitorDialogView::OnRefreshFrameTimesGraphClicked() {
    // The graphs are rebuilt first, so that the width read below belongs to the new data.
    ConfigureFrameTimesBarGraph();
    if (!_parts.updateTimesBarGraph || !_parts.frameTimesBarGraphHolder) return;
    const float width = _parts.updateTimesBarGraph->Size(), holderWidth = _parts.frameTimesBarGraphHolder->Size().x;
    // Shifts the holder left by the overflow: a graph 1200 wide in a holder of 800 puts x at -400,
    // which brings the right end into view.
    if (width > holderWidth)
        _parts.frameTimesBarGraphHolder->GetTransform().localPosition = {-(width - holderWidth), 0, 0};
}

void UIPerformanceMonitorDialogView::ConfigureMemoryUsageView() {
    // Both rows go through the same steps: the heap figures feed the managed widgets, the process
    // figures the total ones.
    for (const auto& [figures, text, slider] :
         {std::tuple{MemoryUsage::Heap(), _parts.managedMemoryText, _parts.managedMemorySlider},
          {MemoryUsage::Process(), _parts.totalMemoryText, _parts.totalMemorySlider}}) {
        const auto [label, fill] = DescribeMemory(figures);
        if (text) text->SetText(label);
        if (slider) slider->SetValue(fill);
    }
}

void UIPerformanceMonitorDialogView::ConfigurePerformanceEventsView(bool scrollToEnd) {
    if (!_parts.performanceEventsScrollView) return;
    UIUtils::UIBetterScroll& list = *_parts.performanceEventsScrollView;
    // The list is emptied and refilled from the monitor's remembered events, so repeated calls do
    // not duplicate entries.
    list.Clear();
    for (const auto& performanceEvent :
         PerformanceMonitor::Instance().GetPerformanceEventsMonitor().PerformanceEvents())
        list.AddItemToEnd(
            std::make_shared<UIPerformanceEventConfig>(_parts.performanceEventPrefab, performanceEvent->ToString()));
    if (scrollToEnd) list.ScrollToEnd(kEventsScrollSpeed);
}

// The event itself is not needed, because the list is read again from the monitor.
void UIPerformanceMonitorDialogView::HandleNewPerformanceEventRaised(const IPerformanceEvent& /*performanceEvent*/) {
    ConfigurePerformanceEventsView(false);
}

// The trigger.

void PerformanceMonitorTriggerButton::Start() {
    // Takes away the whole game object, not just this component.
    engine::Destroy(&GetGameObject());
}

void PerformanceMonitorTriggerButton::Update() {
    // Looks the monitor up in the scene, where a missing one gives null and is skipped; Instance()
    // would throw.
    const auto* monitor = engine::Scenes::FindComponent<PerformanceMonitor>();
    if (!_parts.fpsText || !monitor) return;
    // Rounds to the nearest whole number, so 59.6 shows as 60. The label is written only when that
    // number changes; the remembered value starts at 0.
    const int fps = static_cast<int>(std::nearbyint(monitor->GetFpsMonitor().AverageFPS()));
    if (fps == _lastFrameFps) return;
    _parts.fpsText->SetText(std::to_string(fps));
    _lastFrameFps = fps;
}

void PerformanceMonitorTriggerButton::HandleStallDetected(float stallTimeSeconds) {
    if (!_parts.stallAlertGameObject || !_parts.stallAlertText) return;
    _parts.stallAlertGameObject->SetActive(true);
    _parts.stallAlertText->SetText("Stall\n" + DeviceInfo::FormatNumber(stallTimeSeconds * 1000, "##.#") + "ms");
    // Stops the earlier countdown before starting a new one. Otherwise, with stalls at 0 and 0.6
    // seconds, the first countdown would hide the second alert at 1.0 instead of 1.6.
    _disableStallAlertCoroutine.Stop();
    _disableStallAlertCoroutine = StartRoutine(DisableStallAlertAfterDelay(1));
}

base::Routine PerformanceMonitorTriggerButton::DisableStallAlertAfterDelay(float delaySeconds) {
    co_yield base::WaitForSeconds(delaySeconds);
    // The handle is tested again because the alert object may have gone during the wait.
    if (_parts.stallAlertGameObject) _parts.stallAlertGameObject->SetActive(false);
    _disableStallAlertCoroutine = {};
}

}  // namespace VeskEngineCore
