/*
 * Prints each message on the thread that wrote it, under a mutex, and then hands it to the main
 * thread for the listeners. Printing therefore never waits for a frame, while handlers run only on
 * the main thread.
 */
#include "platform/engine/Console.h"

#include <cstdio>

#include "base/process/Global.h"
#include "platform/engine/MainThread.h"

namespace engine {
namespace {

void Print(const LogMessage& message) {
    const bool plain = message.type == LogType::Log;
    const std::string line = (plain                              ? ""
                              : message.type == LogType::Warning ? "warning: "
                                                                 : "error: ") +
                             message.text + "\n";
    std::FILE* stream = plain ? stdout : stderr;
    std::fwrite(line.data(), 1, line.size(), stream);  // Whole, even past a NUL that came from a damaged file.
    // Puts the line out at once, so that it is not lost in a buffer if the app crashes next.
    std::fflush(stream);
}

struct ConsoleState {
    std::mutex outputMutex;
    std::function<void(const LogMessage&)> output = Print;
    base::Event<const LogMessage&> received;
    bool raising = false;  // Main thread only.
};

void Announce(const LogMessage& message) {
    auto& state = base::Global<ConsoleState>();
    // A handler that writes, or whose exception is logged, comes back here through Write. The line
    // has been printed by then; raising it again could recurse without end.
    if (state.raising) return;
    state.raising = true;
    state.received.RaiseGuarded(Console::Exception, message);
    state.raising = false;
}

}  // namespace

void Console::Write(const LogMessage& message) {
    auto& state = base::Global<ConsoleState>();
    {
        const std::lock_guard lock(state.outputMutex);
        state.output(message);
    }
    // The message is captured by value, because a posted action runs after the writer's own
    // message may be gone.
    if (state.received.HasHandlers()) MainThread::Invoke([message] { Announce(message); });
}

void Console::Exception(const std::exception_ptr& error) {
    Write({LogType::Exception, base::Describe(error)});
}

base::Event<const LogMessage&>& Console::MessageReceived() {
    return base::Global<ConsoleState>().received;
}

void Console::SetOutput(std::function<void(const LogMessage&)> output) {
    auto& state = base::Global<ConsoleState>();
    // Waits for a print in progress, so the function is never replaced while it runs.
    const std::lock_guard lock(state.outputMutex);
    state.output = std::move(output);
}

}  // namespace engine
