// Running an external program and collecting what it writes. The calls block until it has ended.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace Qorva {

struct CommandLineResults {
    int exitCode = 0;
    std::string stdOut;
    std::string stdErr;
    /// What kept the program from running. All else is then empty.
    std::exception_ptr exception;
    /// The two outputs, each without its outer line breaks and on lines of its own.
    std::string combinedOutput;
};

namespace CommandLine {

inline constexpr std::size_t kMaxCommandLine = 1536;

/// No shell is involved, and no window opens. `arguments` is split at blanks outside double quotes; a backslash
/// before a quote makes it an ordinary character. A text longer than kMaxCommandLine is refused.
CommandLineResults Run(const std::string& command, std::string_view arguments);
/// For arguments that come from outside: each reaches the program exactly as it is. The same limit holds for all of
/// them together.
CommandLineResults RunSpecific(const std::string& command, std::vector<std::string> arguments);
/// Throws the combined output for an exit code other than 0, or else what kept the program from running.
CommandLineResults RunAndThrowOnError(const std::string& command, std::string_view arguments);

}  // namespace CommandLine
}  // namespace Qorva
