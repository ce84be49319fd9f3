#include "platform/engine/window/FrameLoop.h"

#include <csignal>
#include <thread>

#include "platform/engine/Application.h"
#include "platform/engine/Quit.h"
#include "platform/engine/Time.h"
#include "platform/engine/audio/AudioOutput.h"
#include "platform/engine/window/Window.h"

namespace engine {
namespace {

/// Just often enough to notice that the window is back.
constexpr int kPausedFrameRate = 10;

}  // namespace

void CatchQuitSignals() {
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { RequestQuit(); });
    std::signal(SIGPIPE, SIG_IGN);  // A closed pipe or socket is an error of that write, not the end of the app.
}

void RunFrameLoop(Application& application, Window& window) {
    using Clock = std::chrono::steady_clock;
    auto nextFrame = Clock::now();
    for (window.PumpEvents(); !TakeQuitRequest(); window.PumpEvents()) {
        if (const bool paused = window.IsMinimized(); paused != application.IsPaused()) {
            AudioOutput::Current().SetPaused(paused);
            application.SetPaused(paused);
        }
        application.RunFrame();

        // A late frame is not made up for by hurrying the next ones.
        const int rate = application.IsPaused() ? kPausedFrameRate : Time::TargetFrameRate();
        nextFrame = std::max(nextFrame + Clock::duration(std::chrono::seconds(1)) / rate, Clock::now());
        std::this_thread::sleep_until(nextFrame);
    }
}

}  // namespace engine
