// Log<T>: how the kit's classes write log lines. The logger is named by the class's kTypeName.
//
//     Log<Mailbox>::Warn("{0} of {1} letters were lost.", lost, total);
//     Log<Mailbox>::Error(std::current_exception(), "Could not open {0}.", path);
//     Log<Mailbox>::Trace("Content: {0}", [&] { return CostlyText(); });
//     Log<Mailbox>::InfoParams("{0} went to {1}.", values);   // values: the caller's std::vector<base::Value>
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
    // LogLevel names a member function here, so the type is named in full.
    static void Trace(const auto&... line) { Instance().Write(Qorva::LogLevel::Trace, line...); }
    static void Debug(const auto&... line) { Instance().Write(Qorva::LogLevel::Debug, line...); }
    static void Info(const auto&... line) { Instance().Write(Qorva::LogLevel::Info, line...); }
    static void Warn(const auto&... line) { Instance().Write(Qorva::LogLevel::Warn, line...); }
    static void Error(const auto&... line) { Instance().Write(Qorva::LogLevel::Error, line...); }
    static void Write(Qorva::LogLevel level, const auto&... line) { Instance().Write(level, line...); }

    // Each takes ([exception,] message, substitutions), as LoggerBase::TraceParams() and its kin.
    static void TraceParams(auto&&... line) { Instance().TraceParams(line...); }
    static void DebugParams(auto&&... line) { Instance().DebugParams(line...); }
    static void InfoParams(auto&&... line) { Instance().InfoParams(line...); }
    static void WarnParams(auto&&... line) { Instance().WarnParams(line...); }
    static void ErrorParams(auto&&... line) { Instance().ErrorParams(line...); }

    /// Straight to the logger's Log(), without asking IsEnabled(): the logger drops what it routes nowhere.
    static void LogLevel(Qorva::LogLevel level, std::exception_ptr exception, std::string_view message,
                         std::span<base::Value> substitutions) {
        Instance().Log(level, std::move(exception), message, substitutions);
    }
    static void LogLevel(Qorva::LogLevel level, std::string_view message, std::span<base::Value> substitutions) {
        Instance().Log(level, message, substitutions);
    }

private:
    struct Held {
        const std::shared_ptr<LoggerBase> logger = LoggerFactory::Instance()->ForType<T>();
    };
};

}  // namespace Qorva
