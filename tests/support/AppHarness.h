// AppHarness: a running application without a display, on a manual clock, in a temporary data folder.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Console.h"
#include "tests/support/ManualClock.h"
#include "tests/support/TemporaryFolder.h"

namespace test {

/// Begins like a new process, with fresh globals, a fixed random seed and an English device. The resources are the
/// real ones. What is logged is collected instead of printed.
class AppHarness {
public:
    static constexpr base::TimeSpan kFrameTime{166'667};

    AppHarness();
    ~AppHarness();

    engine::Application& App() { return *_application; }
    ManualClock& Clock() { return *_clock; }
    std::string DataPath(std::string_view relative = {}) const { return _dataFolder.Path(relative); }

    /// Each frame ends with the files that it handed to base::FileWriter::Shared() on disk, unless `waitsForFiles` is
    /// false.
    void Step(int frames = 1);
    void StepFor(base::TimeSpan span);
    /// Steps until `condition` holds. False if it does not within `limit` of simulated time.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition,
                                 base::TimeSpan limit = std::chrono::seconds(30));
    /// For what other threads and real sockets bring about: runs frames, with the clock standing still so that nothing
    /// times out, until `condition` holds. False if it does not within a generous span of real time.
    [[nodiscard]] bool PumpUntil(const std::function<bool()>& condition);

    /// Exits as the real program does: pauses, destroys the scenes, joins the threads and resets the globals.
    void Quit();
    /// Quits if need be, and starts anew on the same data folder and calendar. Scenes, templates and whatever else was
    /// registered are gone, as in a new process.
    void Restart();
    /// Raised by Restart(), before the first frame.
    base::Event<> Restarted;
    /// Whether Step() waits for the files that the frame saved, so that a test reads them. A measure of the frames
    /// turns it off, as the real frame loop does not wait.
    bool waitsForFiles = true;

    /// Every line logged so far, by any thread.
    std::vector<std::string> Log() const;
    /// The warnings, errors and exceptions among them.
    std::vector<std::string> Problems() const;
    void ClearLog();

private:
    void Launch();

    TemporaryFolder _dataFolder;
    mutable std::mutex _logMutex;
    std::vector<engine::LogMessage> _log;
    std::shared_ptr<ManualClock> _clock = std::make_shared<ManualClock>();
    std::optional<engine::Application> _application;
};

}  // namespace test
