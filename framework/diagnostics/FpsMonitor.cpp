/*
 * Measures the frame rate and where each frame's time goes, along two separate paths. The
 * monitor's own Update feeds a window of rates and its running sum, which AverageFPS divides. The
 * hooks report the start of updates, their end and the end of the frame, in that order; they share
 * one stopwatch, so each lap is the phase that just ended.
 */
#include "framework/diagnostics/FpsMonitor.h"

#include "framework/logging/Assertions.h"
#include "platform/engine/Time.h"

namespace VeskEngineCore {

void OnFrameUpdateHook::Initialize(Action onFrameUpdateBegan, Action onFrameRenderPhaseEnded) {
    _onFrameUpdateBegan = std::move(onFrameUpdateBegan);
    _onFrameRenderPhaseEnded = std::move(onFrameRenderPhaseEnded);
    // Ends the loop of an earlier call, which would otherwise report the end of each frame twice.
    StopAllRoutines();
    StartRoutine(ReportEndsOfFrames());
}

void OnFrameUpdateHook::Update() {
    if (_onFrameUpdateBegan) _onFrameUpdateBegan();
}

base::Routine OnFrameUpdateHook::ReportEndsOfFrames() {
    while (true) {
        co_yield base::WaitForEndOfFrame();
        if (_onFrameRenderPhaseEnded) _onFrameRenderPhaseEnded();
    }
}

void OnFrameEndOfUpdateHook::LateUpdate() {
    if (_callback) _callback();
}

// A negative size becomes 0 so that the buffers can be built; Awake then verifies that both
// settings are above 0.
FpsMonitor::FpsMonitor(Settings settings)
    : _settings(std::move(settings)),
      _fpsSamples(std::max(_settings.numFpsSamples, 0)),
      _frameTimeSamples(std::max(_settings.numFrameTimeSamples, 0)) {}

float FpsMonitor::AverageFPS() const {
    return _fpsSamples.empty() ? 1 : static_cast<float>(_fpsSum / static_cast<double>(_fpsSamples.size()));
}

float FpsMonitor::FrameTime() const {
    return engine::Time::UnscaledDeltaTime();
}

void FpsMonitor::Awake() {
    Assertions::VerifyNotNull(_settings.onFrameUpdateHook, "On Frame Update Hook");
    Assertions::VerifyNotNull(_settings.onFrameEndOfUpdateHook, "On Frame End Of Update Hook");
    Assertions::Verify(NumFpsSamples() > 0, "FpsMonitor: Num FpsSamples must be greater than 0");
    Assertions::Verify(NumFrameTimeSamples() > 0, "FpsMonitor: Num FrameTimeSamples must be greater than 0");

    // A hook may outlive the monitor, so its callback holds a handle and does nothing once the
    // monitor is gone.
    const auto bind = [self = engine::Handle(this)](void (FpsMonitor::*handler)()) -> Action {
        return [self, handler] {
            if (self) ((*self).*handler)();
        };
    };
    _settings.onFrameUpdateHook->Initialize(bind(&FpsMonitor::HandleFrameUpdatePhaseBegan),
                                            bind(&FpsMonitor::HandleFrameRenderPhaseEnded));
    _settings.onFrameEndOfUpdateHook->Initialize(bind(&FpsMonitor::HandleFrameUpdatePhaseEnded));
}

void FpsMonitor::Update() {
    if (FrameTime() <= 0) return;  // Its rate would be infinite, and spoil the average for good.

    // The oldest rate leaves the sum before Push drops it, which keeps the sum equal to the
    // window.
    if (_fpsSamples.IsFull()) _fpsSum -= _fpsSamples[0];
    _fpsSamples.Push(FPS());
    _fpsSum += FPS();
}

void FpsMonitor::HandleFrameUpdatePhaseBegan() {
    const double sinceEndOfFrame = _frameTimeStopWatch.Restart();
    if (auto& sample = _currentFrameTimeSample) {
        // With 4 ms of updates, 9 of drawing and 3 until this call, the total is 16.
        sample->totalMsecs = sample->updatePhaseMsecs + sample->renderPhaseMsecs + sinceEndOfFrame;
        _frameTimeSamples.Push(*sample);
    }
    _currentFrameTimeSample = FrameTimeSample();
}

void FpsMonitor::HandleFrameUpdatePhaseEnded() {
    if (_currentFrameTimeSample) _currentFrameTimeSample->updatePhaseMsecs = _frameTimeStopWatch.Restart();
}

void FpsMonitor::HandleFrameRenderPhaseEnded() {
    if (_currentFrameTimeSample) _currentFrameTimeSample->renderPhaseMsecs = _frameTimeStopWatch.Restart();
}

}  // namespace VeskEngineCore
