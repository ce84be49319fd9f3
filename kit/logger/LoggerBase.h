// LoggerBase: a named logger as its callers see it. Most of them reach theirs through Log<T>.
#pragma once

#include <array>
#include <exception>
#include <span>

#include "kit/logger/LogLevel.h"
#include "kit/logger/PrintUtil.h"

namespace Qorva {

/// A reference to an argument of a log call. A function that returns a text is called when the line is formatted.
class LogArgument {
public:
    template <typename T>
    explicit LogArgument(const T& value) : _value(&value), _toText(&TextOf<T>) {
        if constexpr (std::is_same_v<T, std::exception_ptr>) _exception = value;
    }

    std::string ToString() const { return _toText(_value); }
    /// Null unless the argument is an exception.
    const std::exception_ptr& AsException() const { return _exception; }

private:
    template <typename T>
    static std::string TextOf(const void* erased) {
        const T& value = *static_cast<const T*>(erased);
        if constexpr (std::is_invocable_v<const T&>)
            return PrintUtil::ConvertToString(value());
        else
            return PrintUtil::ConvertToString(value);
    }

    const void* _value;
    std::string (*_toText)(const void*);
    std::exception_ptr _exception;
};

/// Usable from any thread.
class LoggerBase {
public:
    virtual ~LoggerBase() = default;

    virtual bool IsEnabled(LogLevel level) const = 0;
    /// `message` is a "{0}" template; without arguments it is written as it stands.
    virtual void Log(LogLevel level, std::exception_ptr exception, std::string_view message,
                     std::span<const LogArgument> arguments) const = 0;
    virtual void Dispose() {}

    // Each takes ([exception,] message, arguments...). Below the level it formats nothing and allocates nothing.
    void Trace(const auto&... line) const { Write(LogLevel::Trace, line...); }
    void Debug(const auto&... line) const { Write(LogLevel::Debug, line...); }
    void Info(const auto&... line) const { Write(LogLevel::Info, line...); }
    void Warn(const auto&... line) const { Write(LogLevel::Warn, line...); }
    void Error(const auto&... line) const { Write(LogLevel::Error, line...); }

    void Write(LogLevel level, std::string_view message, const auto&... arguments) const {
        Write(level, std::exception_ptr(), message, arguments...);
    }

    void Write(LogLevel level, const std::exception_ptr& exception, std::string_view message,
               const auto&... arguments) const {
        if (IsEnabled(level))
            Log(level, exception, message, std::array<LogArgument, sizeof...(arguments)>{LogArgument(arguments)...});
    }
};

}  // namespace Qorva
