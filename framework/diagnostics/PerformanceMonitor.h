// PerformanceMonitor: detects stalls, and leads to the components that measure the app.
#pragma once

#include "framework/diagnostics/FpsMonitor.h"
#include "framework/diagnostics/OperationTimer.h"
#include "framework/diagnostics/PerformanceEventsMonitor.h"

namespace VeskEngineCore {

/// What the monitor needs of the dialog that shows its figures.
class PerformanceMonitorView : public engine::Component {
public:
    virtual bool IsShowing() const = 0;
    virtual void Show(bool show) = 0;
};

class PerformanceMonitor final : public engine::Component {
public:
    struct Settings {
        engine::Handle<FpsMonitor> fpsMonitor;
        engine::Handle<PerformanceEventsMonitor> performanceEventsMonitor;
        engine::Handle<OperationTimer> operationTimer;
        /// Takes the threshold from the target frame rate instead.
        bool autoDetectStallTimeThreshold = false;
        float stallTimeThresholdMilliseconds = 33.33f;
        /// How far a frame must exceed the threshold to be a stall.
        float stallTimeTolerancePercentage = 100;
        /// Optional.
        engine::Handle<PerformanceMonitorView> dialogView;
    };

    /// Throws UninitializedVariableException when the open scenes have none.
    static PerformanceMonitor& Instance();
    /// Raised with the frame's seconds, for every frame that stalls.
    static base::Event<float>& OnStallDetected();

    /// Adds one of each measuring component to `object`, and gives the settings for a monitor of them.
    static Settings AddParts(engine::GameObject& object);

    explicit PerformanceMonitor(Settings settings) : _settings(std::move(settings)) {}

    FpsMonitor& GetFpsMonitor() const { return *_settings.fpsMonitor; }
    PerformanceEventsMonitor& GetPerformanceEventsMonitor() const { return *_settings.performanceEventsMonitor; }
    OperationTimer& GetOperationTimer() const { return *_settings.operationTimer; }

    void TogglePerformanceMonitorView();
    /// What the trigger button calls. Players are not to see the dialog, so it is compiled out.
    static void TogglePerformanceMonitorDialog() {}

private:
    void Awake() override;
    void Update() override;

    Settings _settings;
};

}  // namespace VeskEngineCore
