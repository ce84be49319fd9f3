/*
 * Compares the length of each frame with a threshold and raises a process-wide stall event for the
 * long ones, which PerformanceEventsMonitor records. AddParts() creates the measuring components,
 * and its result goes to the constructor, so that Awake() finds the required ones in place.
 */
#include "framework/diagnostics/PerformanceMonitor.h"

#include "framework/utils/GameObjectExtensions.h"
#include "platform/engine/Time.h"

namespace VeskEngineCore {

PerformanceMonitor& PerformanceMonitor::Instance() {
    return FindSceneSingleton<PerformanceMonitor>("PerformanceMonitor instance");
}

base::Event<float>& PerformanceMonitor::OnStallDetected() {
    struct StallDetected : base::Event<float> {};
    return base::Global<StallDetected>();
}

PerformanceMonitor::Settings PerformanceMonitor::AddParts(engine::GameObject& object) {
    // The hooks are added first, because FpsMonitor is given handles to both.
    const FpsMonitor::Settings hooks{.onFrameUpdateHook = object.AddComponent<OnFrameUpdateHook>(),
                                     .onFrameEndOfUpdateHook = object.AddComponent<OnFrameEndOfUpdateHook>()};
    return {.fpsMonitor = object.AddComponent<FpsMonitor>(hooks),
            .performanceEventsMonitor = object.AddComponent<PerformanceEventsMonitor>(),
            .operationTimer = object.AddComponent<OperationTimer>()};
}

void PerformanceMonitor::TogglePerformanceMonitorView() {
    if (const auto& view = _settings.dialogView) view->Show(!view->IsShowing());
}

void PerformanceMonitor::Awake() {
    // The dialog is optional and starts hidden; the three components checked below are required.
    if (_settings.dialogView) _settings.dialogView->Show(false);
    Assertions::VerifyNotNull(_settings.fpsMonitor, "Fps Monitor");
    Assertions::VerifyNotNull(_settings.performanceEventsMonitor, "Performance Events Monitor");
    Assertions::VerifyNotNull(_settings.operationTimer, "Operation Timer");
}

void PerformanceMonitor::Update() {
    // At a target of 60 frames per second the automatic threshold is 1000 / 60, about 16.7 ms.
    const float threshold = _settings.autoDetectStallTimeThreshold
                                ? 1000.0f / static_cast<float>(engine::Time::TargetFrameRate())
                                : _settings.stallTimeThresholdMilliseconds;
    const float frameTime = engine::Time::UnscaledDeltaTime();
    // The tolerance comes on top of the threshold: by default 33.33 * (1 + 100 / 100) = 66.66 ms,
    // so a frame of 0.07 s is a stall and one of 0.05 s is not.
    if (frameTime * 1000 >= threshold * (1 + _settings.stallTimeTolerancePercentage / 100))
        OnStallDetected().Raise(frameTime);
}

}  // namespace VeskEngineCore
