#include "base/process/RunProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "base/files/File.h"

namespace base {
namespace {

[[noreturn]] void Throw(const std::string& what, int error) {
    throw IOException(what + ": " + std::generic_category().message(error), static_cast<std::errc>(error));
}

class Pipe {
public:
    Pipe() {
        if (pipe2(_ends.data(), O_CLOEXEC) != 0) Throw("Could not create a pipe", errno);
    }
    Pipe(const Pipe&) = delete;
    ~Pipe() {
        CloseWriteEnd();
        close(ReadEnd());
    }

    int ReadEnd() const { return _ends[0]; }
    int WriteEnd() const { return _ends[1]; }
    void CloseWriteEnd() {
        if (WriteEnd() >= 0) close(std::exchange(_ends[1], -1));
    }

private:
    std::array<int, 2> _ends{};
};

pid_t Spawn(std::vector<std::string> command, const Pipe& output, const Pipe& errors) {
    std::vector<char*> words;
    for (auto& word : command) words.push_back(word.data());
    words.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output.WriteEnd(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors.WriteEnd(), STDERR_FILENO);
    pid_t child = 0;
    const int error = posix_spawnp(&child, words.front(), &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) Throw("Could not start '" + command.front() + "'", error);
    return child;
}

/// Takes the source out of the poll when it has ended.
void ReadAvailable(pollfd& source, std::string& text) {
    if (source.revents == 0) return;
    char buffer[16 * 1024];
    const ssize_t received = read(source.fd, buffer, sizeof buffer);
    if (received > 0)
        text.append(buffer, static_cast<std::size_t>(received));
    else if (received == 0 || errno != EINTR)
        source.fd = -1;
}

int WaitForExit(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) Throw("Could not wait for a program", errno);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

ProgramOutput RunProgram(const std::string& program, std::vector<std::string> arguments) {
    Pipe output;
    Pipe errors;
    arguments.insert(arguments.begin(), program);
    const pid_t child = Spawn(std::move(arguments), output, errors);
    output.CloseWriteEnd();
    errors.CloseWriteEnd();

    // Both are read together, or the program would stall on the pipe that is not being read.
    ProgramOutput result;
    std::array<pollfd, 2> sources = {{{output.ReadEnd(), POLLIN}, {errors.ReadEnd(), POLLIN}}};
    while (sources[0].fd >= 0 || sources[1].fd >= 0) {
        if (poll(sources.data(), sources.size(), -1) < 0) continue;
        ReadAvailable(sources[0], result.standardOutput);
        ReadAvailable(sources[1], result.standardError);
    }
    result.exitCode = WaitForExit(child);
    return result;
}

}  // namespace base
