/*
 * Starts a program through env with posix_spawnp, sends its output to a file and collects its end
 * with waitpid. The id and the exit code are the shared state: once WaitForExit() has stored a
 * code, Signal() does nothing more. The destructor kills first and then waits.
 */
#include "tests/support/program/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <thread>

#include "base/files/Files.h"

namespace test {

using namespace std::chrono_literals;

ChildProcess::ChildProcess(const std::vector<std::string>& command, const Environment& environment) {
    // env(1) changes the folder and the variables, and then becomes the program.
    std::vector<std::string> words = {"env", "--chdir=" + _folder.Path()};
    // env reads its options before the assignments, so the removals come first.
    for (const auto& [name, value] : environment) words.push_back("--unset=" + name);
    for (const auto& [name, value] : environment)
        if (value) words.push_back(name + "=" + *value);
    words.insert(words.end(), command.begin(), command.end());

    // These point into the strings in words, which must not change from here on.
    std::vector<char*> arguments;
    for (auto& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, _folder.Path("output").c_str(), O_WRONLY | O_CREAT, 0600);
    // Sharing one opened file, and so one offset, keeps the two streams from overwriting each
    // other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int error = posix_spawnp(&_id, arguments.front(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Only a failure to start env lands here; a program that env cannot find ends with exit code
    // 127.
    if (error != 0) throw base::IOException("Could not start " + command.front(), static_cast<std::errc>(error));
}

ChildProcess ChildProcess::Tumbak(const std::string& dataHome, Environment environment) {
    // insert() keeps existing keys, so the caller's values win.
    environment.insert({{"XDG_DATA_HOME", dataHome},
                        {"LC_ALL", "C"},
                        {"SDL_VIDEODRIVER", "dummy"},
                        {"SDL_AUDIODRIVER", "dummy"},
                        {"TUMBAK_SERVICE_URL", std::nullopt}});
    return ChildProcess({TUMBAK_PROGRAM}, environment);
}

ChildProcess::~ChildProcess() {
    Signal(SIGKILL);
    WaitForExit();
}

void ChildProcess::Signal(int signal) const {
    // Once the exit has been collected, the id may belong to another process.
    if (!_exitCode) kill(_id, signal);
}

std::optional<int> ChildProcess::WaitForExit() {
    int status = 0;
    // waitpid() gives 0 while the program runs. Death by signal 9 becomes 128 + 9 = 137.
    if (!_exitCode && Eventually([&] { return waitpid(_id, &status, WNOHANG) == _id; }))
        _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return _exitCode;
}

std::string ChildProcess::Output() const {
    return base::ReadFile(_folder.Path("output"));
}

bool Eventually(const std::function<bool()>& condition) {
    for (const auto deadline = std::chrono::steady_clock::now() + 90s; !condition(); std::this_thread::sleep_for(5ms))
        if (std::chrono::steady_clock::now() > deadline) return false;
    return true;
}

}  // namespace test
