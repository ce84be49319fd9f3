// Log<T>: how the kit's classes write log lines. The logger is named by the class's kTypeName.
//
//     Log<Mailbox>::Warn("{0} of {1} letters were lost.", lost, total);
//     Log<Mailbox>::Error(std::current_exception(), "Could not open {0}.", path);
//     Log<Mailbox>::Trace("Content: {0}", [&] { return CostlyText(); });
//
// Code that has no class of its own makes up a name: `using PostLog = Log<LogName<"Qorva.Post">>;`
#pragma once

#include "base/process/Global.h"
#include "kit/logger/LoggerFactory.h"

namespace Qorva {

template <base::FixedString Name>
struct LogName {
    static constexpr std::string_view kTypeName = Name.View();
};

/// Usable from any thread.
template <typename T>
class Log {
public:
    static const LoggerBase& Instance() { return *base::Global<Held>().logger; }

    // Each takes ([exception,] message, arguments...). Below the level it formats nothing and allocates nothing.
    static void Trace(const auto&... line) { Instance().Write(LogLevel::Trace, line...); }
    static void Debug(const auto&... line) { Instance().Write(LogLevel::Debug, line...); }
    static void Info(const auto&... line) { Instance().Write(LogLevel::Info, line...); }
    static void Warn(const auto&... line) { Instance().Write(LogLevel::Warn, line...); }
    static void Error(const auto&... line) { Instance().Write(LogLevel::Error, line...); }
    static void Write(LogLevel level, const auto&... line) { Instance().Write(level, line...); }

private:
    struct Held {
        const std::shared_ptr<LoggerBase> logger = LoggerFactory::Instance()->ForType<T>();
    };
};

}  // namespace Qorva
