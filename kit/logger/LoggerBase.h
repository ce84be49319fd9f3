// LoggerBase: a named logger as its callers see it. Most of them reach theirs through Log<T>.
#pragma once

#include <array>
#include <exception>
#include <span>

#include "kit/logger/LogLevel.h"
#include "kit/logger/PrintUtil.h"

namespace base {
class Value;
}

namespace Qorva {

/// A reference to an argument of a log call. A function that returns a text is called when the line is formatted.
class LogArgument {
public:
    template <typename T>
    explicit LogArgument(const T& value) : _value(&value), _toText(&TextOf<T>) {
        if constexpr (std::is_same_v<T, std::exception_ptr>) _exception = value;
    }

    /// An element of a caller's array of substitutions, which Substitute() replaces by its text.
    static LogArgument InPlace(base::Value& element);

    std::string ToString() const { return _toText(_value); }
    /// Null unless the argument is an exception.
    const std::exception_ptr& AsException() const { return _exception; }
    /// Called by the logger with the text that stood for the argument in the line. Only an element of a caller's
    /// array takes it.
    void Substitute(const std::string& text) const;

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
    base::Value* _element = nullptr;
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

    // Each takes ([exception,] message, substitutions): the caller's own array, whose elements the logger replaces by
    // their texts once it has formatted the line. Below the level the array is left as it is.
    void TraceParams(auto&&... line) const { WriteParams(LogLevel::Trace, line...); }
    void DebugParams(auto&&... line) const { WriteParams(LogLevel::Debug, line...); }
    void InfoParams(auto&&... line) const { WriteParams(LogLevel::Info, line...); }
    void WarnParams(auto&&... line) const { WriteParams(LogLevel::Warn, line...); }
    void ErrorParams(auto&&... line) const { WriteParams(LogLevel::Error, line...); }

    void WriteParams(LogLevel level, std::string_view message, std::span<base::Value> substitutions) const {
        WriteParams(level, std::exception_ptr(), message, substitutions);
    }

    void WriteParams(LogLevel level, const std::exception_ptr& exception, std::string_view message,
                     std::span<base::Value> substitutions) const {
        if (IsEnabled(level)) Log(level, exception, message, substitutions);
    }

    /// Log() with the caller's array, without asking IsEnabled(): the logger decides.
    void Log(LogLevel level, std::string_view message, std::span<base::Value> substitutions) const {
        Log(level, std::exception_ptr(), message, substitutions);
    }
    void Log(LogLevel level, std::exception_ptr exception, std::string_view message,
             std::span<base::Value> substitutions) const;
};

}  // namespace Qorva
