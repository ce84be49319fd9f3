// ChildProcess: a real program that a test runs, watches and signals.
#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TemporaryFolder.h"

namespace test {

/// Runs in a folder of its own, and is killed if it still runs when this object dies.
class ChildProcess {
public:
    /// Changes to the test's own environment. No value removes the variable.
    using Environment = std::map<std::string, std::optional<std::string>>;

    explicit ChildProcess(const std::vector<std::string>& command, const Environment& environment = {});
    /// The app itself: in English, without a display or sound unless `environment` says otherwise.
    static ChildProcess Tumbak(const std::string& dataHome, Environment environment = {});
    ~ChildProcess();

    void Signal(int signal) const;
    /// The exit code, or 128 plus the signal that ended it. Nothing if it still runs after a generous wait.
    std::optional<int> WaitForExit();
    /// Standard output and standard error so far.
    std::string Output() const;

private:
    TemporaryFolder _folder;
    pid_t _id = 0;
    std::optional<int> _exitCode;
};

/// Polls until `condition` holds. False if it does not within a generous span of real time.
[[nodiscard]] bool Eventually(const std::function<bool()>& condition);

}  // namespace test
