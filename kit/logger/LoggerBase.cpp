/*
 * Wraps a caller's array of values in LogArgument references, so that the logger can put each
 * argument's text back into the array.
 */
#include "kit/logger/LoggerBase.h"

#include <vector>

#include "base/values/Value.h"

namespace Qorva {

LogArgument LogArgument::InPlace(base::Value& element) {
    LogArgument argument(std::as_const(element));
    argument._element = &element;
    return argument;
}

void LogArgument::Substitute(const std::string& text) const {
    // This overwrites the value that ToString() reads, so the original must have been converted
    // before. Other arguments have no element and stay untouched.
    if (_element) *_element = base::Value(text);
}

void LoggerBase::Log(LogLevel level, std::exception_ptr exception, std::string_view message,
                     std::span<base::Value> substitutions) const {
    std::vector<LogArgument> arguments;
    arguments.reserve(substitutions.size());
    for (base::Value& element : substitutions) arguments.push_back(LogArgument::InPlace(element));
    Log(level, std::move(exception), message, std::span<const LogArgument>(arguments));
}

}  // namespace Qorva
