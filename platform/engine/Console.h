// The engine's log console. Any thread may write to it.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "base/events/Event.h"

namespace engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

struct LogMessage {
    LogType type = LogType::Log;
    std::string text;
    /// Who wrote it, if they said. It is not printed; a listener can tell its own lines by it.
    std::string origin;
};

class Console {
public:
    static void Write(const LogMessage& message);
    static void Log(std::string text) { Write({LogType::Log, std::move(text)}); }
    static void Warning(std::string text) { Write({LogType::Warning, std::move(text)}); }
    static void Error(std::string text) { Write({LogType::Error, std::move(text)}); }
    static void Exception(const std::exception_ptr& error);

    /// Raised on the main thread: at once for its own lines, in the next frame for those of other threads. Not raised
    /// for what a handler writes.
    static base::Event<const LogMessage&>& MessageReceived();

    /// Replaces the printing (plain lines to standard output, all others to standard error). `output` is called on
    /// the writing thread, one call at a time, and must not write to the console.
    static void SetOutput(std::function<void(const LogMessage&)> output);
};

/// Runs a callback on the engine's behalf: its exception is logged and goes no further.
template <typename TCallback>
void RunLogged(TCallback&& callback) {
    try {
        callback();
    } catch (...) {
        Console::Exception(std::current_exception());
    }
}

}  // namespace engine
