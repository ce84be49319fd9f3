#include "platform/engine/FrameLoop.h"

#include <atomic>
#include <csignal>
#include <thread>

#include "platform/engine/Application.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

std::atomic<bool> quitRequested = false;  // Not a Global: a signal handler writes it.

}  // namespace

void CatchQuitSignals() {
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { RequestQuit(); });
    std::signal(SIGPIPE, SIG_IGN);  // A closed pipe or socket is an error of that write, not the end of the app.
}

void RequestQuit() {
    quitRequested = true;
}

void RunFrameLoop(Application& application) {
    using Clock = std::chrono::steady_clock;
    auto nextFrame = Clock::now();
    while (!quitRequested.exchange(false)) {
        application.RunFrame();
        // A late frame is not made up for by hurrying the next ones.
        const auto frameTime = Clock::duration(std::chrono::seconds(1)) / Time::TargetFrameRate();
        nextFrame = std::max(nextFrame + frameTime, Clock::now());
        std::this_thread::sleep_until(nextFrame);
    }
}

}  // namespace engine
