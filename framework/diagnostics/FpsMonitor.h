// FpsMonitor: the average frame rate, and how long the phases of the last frames took.
#pragma once

#include <optional>

#include "framework/diagnostics/Stopwatch.h"
#include "framework/utils/Action.h"
#include "framework/utils/RingBuffer.h"
#include "platform/engine/scene/Component.h"

namespace VeskEngineCore {

/// Reports the beginning of each frame's updates, and the end of its drawing. It should be enabled early.
class OnFrameUpdateHook final : public engine::Component {
public:
    void Initialize(Action onFrameUpdateBegan, Action onFrameRenderPhaseEnded);

private:
    void Update() override;
    base::Routine ReportEndsOfFrames();

    Action _onFrameUpdateBegan;
    Action _onFrameRenderPhaseEnded;
};

/// Reports the end of each frame's updates.
class OnFrameEndOfUpdateHook final : public engine::Component {
public:
    void Initialize(Action callback) { _callback = std::move(callback); }

private:
    void LateUpdate() override;

    Action _callback;
};

/// Measuring a frame takes constant time and allocates nothing.
class FpsMonitor final : public engine::Component {
public:
    static constexpr int kDefaultNumFpsSamples = 1000;
    static constexpr int kDefaultNumFrameTimeSamples = 300;

    struct Settings {
        engine::Handle<OnFrameUpdateHook> onFrameUpdateHook;
        engine::Handle<OnFrameEndOfUpdateHook> onFrameEndOfUpdateHook;
        /// The window of the average.
        int numFpsSamples = kDefaultNumFpsSamples;
        /// The length of the history.
        int numFrameTimeSamples = kDefaultNumFrameTimeSamples;
    };

    struct FrameTimeSample {
        double updatePhaseMsecs = 0;
        double renderPhaseMsecs = 0;
        /// Up to the beginning of the next frame.
        double totalMsecs = 0;
    };

    explicit FpsMonitor(Settings settings);

    /// 1 until there is a sample.
    float AverageFPS() const;
    float FPS() const { return 1 / FrameTime(); }
    /// In real seconds.
    float FrameTime() const;

    /// A frame enters the history when the next one begins.
    const RingBuffer<FrameTimeSample>& FrameTimeSamples() const { return _frameTimeSamples; }
    int NumFpsSamples() const { return _settings.numFpsSamples; }
    int NumFrameTimeSamples() const { return _settings.numFrameTimeSamples; }

    void HandleFrameUpdatePhaseBegan();
    void HandleFrameUpdatePhaseEnded();
    void HandleFrameRenderPhaseEnded();

private:
    void Awake() override;
    void Update() override;

    Settings _settings;
    RingBuffer<float> _fpsSamples;
    double _fpsSum = 0;
    Stopwatch _frameTimeStopWatch;
    RingBuffer<FrameTimeSample> _frameTimeSamples;
    std::optional<FrameTimeSample> _currentFrameTimeSample;
};

}  // namespace VeskEngineCore
