// The performance monitor's dialog: frame rates, the recent frames' phases as bar graphs, memory use, the remembered
// performance events and the device's facts. And the small button that would open it.
#pragma once

#include <string>
#include <vector>

#include "base/events/Subscription.h"
#include "framework/diagnostics/MemoryUsage.h"
#include "framework/diagnostics/PerformanceMonitor.h"
#include "framework/ui/betterscroll/UIBetterScroll.h"
#include "framework/ui/widgets/UIBarGraphRenderer.h"
#include "platform/engine/ui/Controls.h"

namespace VeskEngineCore {

class UIPerformanceEventConfig final : public UIUtils::UIItemConfig {
public:
    UIPerformanceEventConfig(engine::Prefab prefab, std::string eventText)
        : UIUtils::UIItemConfig(std::move(prefab)), text(std::move(eventText)) {}

    std::string text;
};

/// One event of the list.
class UIPerformanceEvent final : public UIUtils::UIConfigurableItem<UIPerformanceEventConfig> {
public:
    explicit UIPerformanceEvent(engine::Handle<engine::Label> text) : _text(std::move(text)) {}

    void Configure() override;

private:
    engine::Handle<engine::Label> _text;
};

/// Reads the monitor through PerformanceMonitor::Instance(), which throws when there is none. Every show builds the
/// whole view anew. Main thread only.
class UIPerformanceMonitorDialogView final : public PerformanceMonitorView {
public:
    static constexpr float kEventsScrollSpeed = 400;
    static constexpr int kNumPreloadedEvents = 10;

    struct Parts {
        engine::Handle<engine::Label> currentFPSText, frameTimeText, averageFPSText;
        engine::Handle<UIBarGraphRenderer> updateTimesBarGraph, renderTimesBarGraph, otherTimesBarGraph;
        engine::Handle<engine::RectTransform> frameTimesBarGraphHolder;
        engine::Handle<engine::Label> managedMemoryText;
        engine::Handle<engine::Slider> managedMemorySlider;
        engine::Handle<engine::Label> totalMemoryText;
        engine::Handle<engine::Slider> totalMemorySlider;
        engine::Handle<UIUtils::UIBetterScroll> performanceEventsScrollView;
        engine::Prefab performanceEventPrefab;
        engine::Handle<engine::Label> deviceInfoText;
    };

    /// The label, such as "12.5 / 40 mb", and the slider's value: 1 when nothing is reserved.
    static std::pair<std::string, float> DescribeMemory(MemoryUsage::Figures figures);
    /// Seven lines of labelled facts.
    static std::string DeviceInfoText();

    explicit UIPerformanceMonitorDialogView(Parts parts);

    bool IsShowing() const override;
    /// On show, builds the whole view.
    void Show(bool show) override;

    void ConfigureView();
    void ConfigureFpsCountersView();
    void ConfigureFrameTimesBarGraph();
    void ConfigureMemoryUsageView();
    void ConfigurePerformanceEventsView(bool scrollToEnd);
    void HandleNewPerformanceEventRaised(const IPerformanceEvent& performanceEvent);

    /// Shows the newest frames, when the graphs are wider than their holder.
    void OnRefreshFrameTimesGraphClicked();
    void OnCollectMemoryClicked() { MemoryUsage::ReleaseUnused(); }

    const std::vector<float>& UpdateTimes() const { return _updateTimes; }
    const std::vector<float>& RenderTimes() const { return _renderTimes; }
    const std::vector<float>& OtherTimes() const { return _otherTimes; }

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Parts _parts;
    std::vector<float> _updateTimes, _renderTimes, _otherTimes;
    base::Subscription _eventsSubscription;
};

/// Shows the average frame rate, and flashes an alert on a stall. Players are not to see it, so it removes its object
/// when it starts.
class PerformanceMonitorTriggerButton final : public engine::Component {
public:
    struct Parts {
        engine::Handle<engine::Label> fpsText;
        engine::Handle<engine::GameObject> stallAlertGameObject;
        engine::Handle<engine::Label> stallAlertText;
    };

    explicit PerformanceMonitorTriggerButton(Parts parts) : _parts(std::move(parts)) {}

    void HandleStallDetected(float stallTimeSeconds);
    base::Routine DisableStallAlertAfterDelay(float delaySeconds);
    void OnClickTriggerButton() { PerformanceMonitor::TogglePerformanceMonitorDialog(); }

private:
    void Start() override;
    void Update() override;

    Parts _parts;
    engine::RoutineHandle _disableStallAlertCoroutine;
    int _lastFrameFps = 0;
};

}  // namespace VeskEngineCore
