// A finished log line, and what takes it to its destination.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "base/errors/Exception.h"
#include "base/text/Secrets.h"
#include "base/time/DateTime.h"
#include "kit/logger/LogLevel.h"

namespace Qorva {

/// Room for a request and its reply, each cut where they are turned into text. A longer message, or description of
/// an exception, is cut here.
inline constexpr std::size_t kMaxLogLineLength = 4 * base::kLoggedTextLimit;

struct LogMessage {
    LogLevel level = LogLevel::Info;
    /// Of the logger.
    std::string name;
    std::string message;
    std::exception_ptr exception;
    /// Of the logging call, present when one of the line's appenders asked for it.
    std::optional<std::string> logStackTraceString;
    /// In UTC.
    base::DateTime timeOccurred;

    const std::optional<std::string>& LogStackTraceAsString() const { return logStackTraceString; }

    /// "<time> [<name>] <LEVEL>: <message>"
    std::string Headline(std::string_view time) const {
        return std::string(time) + " [" + name + "] " + base::ToUpper(base::NameOf(level)) + ": " + message;
    }
    /// Of the exception, cut like the message: an exception may quote the whole of what came from outside.
    std::string ExceptionText() const {
        std::string text = base::Describe(exception);
        base::CutText(text, kMaxLogLineLength);
        return text;
    }
};

/// Called on the logging threads, also on several at once. A line comes without a stack trace: only an AppenderBase
/// may ask for one.
class IAppender {
public:
    virtual ~IAppender() = default;

    virtual void WriteMessage(const LogMessage& line) = 0;
};

/// An appender that the logger asks what it wants with each line, and lets write what it has buffered.
class AppenderBase : public IAppender {
public:
    /// Whether UsesStackTraceForLevel() is asked at all.
    virtual bool UsesStackTrace() const { return false; }
    /// Whether the lines of that level are to carry the stack trace of the logging call, which costs to capture.
    virtual bool UsesStackTraceForLevel(LogLevel) const { return false; }
    /// Writes what has been buffered.
    virtual void ProcessLoggedMessages() {}
};

}  // namespace Qorva
