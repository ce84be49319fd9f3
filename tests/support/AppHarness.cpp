/*
 * Starts, steps and ends an application for a test. Launch() puts the manual clock, the log
 * collector, the seed and the device data in place before it creates the application, so that its
 * start already sees them. Simulated time moves only in Step(), on which StepFor() and StepUntil()
 * are built; PumpUntil() runs frames without it. The log is shared with other threads and is read
 * and written under its mutex.
 */
#include "tests/support/AppHarness.h"

#include <thread>

#include "base/files/FileWriter.h"
#include "base/process/Global.h"
#include "platform/engine/Random.h"
#include "platform/engine/SystemInfo.h"

namespace test {

using namespace std::chrono_literals;

AppHarness::AppHarness() {
    base::ResetGlobals();
    Launch();
}

AppHarness::~AppHarness() {
    // After an explicit Quit() there is no application left, and this only resets the globals once
    // more.
    Quit();
}

void AppHarness::Launch() {
    base::Clock::Replace(_clock);
    engine::Console::SetOutput([this](const engine::LogMessage& message) {
        const std::lock_guard lock(_logMutex);
        _log.push_back(message);
    });
    engine::Random::Seed(1);
    engine::SystemInfo::Modify([](engine::SystemInfo& info) {
        info.locale = "en_US";
        info.systemLanguage = "English";
    });
    _application.emplace(engine::AppFolders{.data = TUMBAK_RESOURCES,
                                            .streamingAssets = TUMBAK_RESOURCES "/StreamingAssets",
                                            .persistentData = DataPath()});
}

void AppHarness::Quit() {
    // The application goes first, while the globals that it uses still exist.
    _application.reset();
    base::ResetGlobals();
}

void AppHarness::Restart() {
    Quit();
    Launch();
    Restarted.Raise();
}

void AppHarness::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        // Alarms that fall due ring here, before the frame runs.
        _clock->Advance(kFrameTime);
        _application->RunFrame();
        // The frame only hands its files to the writer; a test reads what the frame saved.
        if (waitsForFiles) base::FileWriter::Shared().Flush(base::kLongestWait);
    }
}

void AppHarness::StepFor(base::TimeSpan span) {
    // A span that is no multiple of the frame time is rounded up: two and a half frames take three
    // steps.
    for (; span > base::TimeSpan::zero(); span -= kFrameTime) Step();
}

bool AppHarness::StepUntil(const std::function<bool()>& condition, base::TimeSpan limit) {
    // The condition is checked before the first step and again after the last, so even a limit of
    // zero gives it one chance.
    for (; !condition(); limit -= kFrameTime) {
        if (limit <= base::TimeSpan::zero()) return false;
        Step();
    }
    return true;
}

bool AppHarness::PumpUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        _application->RunFrame();
        std::this_thread::sleep_for(200us);  // Leaves the processor to the threads that are being waited for.
    }
    return true;
}

std::vector<std::string> AppHarness::Log() const {
    const std::lock_guard lock(_logMutex);
    std::vector<std::string> lines;
    for (const auto& message : _log) lines.push_back(message.text);
    return lines;
}

std::vector<std::string> AppHarness::Problems() const {
    const std::lock_guard lock(_logMutex);
    std::vector<std::string> lines;
    for (const auto& message : _log)
        if (message.type != engine::LogType::Log) lines.push_back(message.text);
    return lines;
}

void AppHarness::ClearLog() {
    const std::lock_guard lock(_logMutex);
    _log.clear();
}

}  // namespace test
