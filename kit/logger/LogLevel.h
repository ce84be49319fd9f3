// How severe a log line is.
#pragma once

#include "base/types/EnumNames.h"

namespace Qorva {

enum class LogLevel { Trace, Debug, Info, Warn, Error };

constexpr auto EnumNames(LogLevel) {
    using enum LogLevel;
    return base::NameTable<LogLevel>(
        {{Trace, "Trace"}, {Debug, "Debug"}, {Info, "Info"}, {Warn, "Warn"}, {Error, "Error"}});
}

}  // namespace Qorva
