// Running another program to its end.
#pragma once

#include <string>
#include <vector>

namespace base {

struct ProgramOutput {
    /// 128 plus the signal for a program that was killed.
    int exitCode = 0;
    std::string standardOutput;
    std::string standardError;
};

/// Starts `program` without a shell and with empty input, and blocks until it has ended. A name without "/" is looked
/// up in PATH. Throws IOException when it cannot be started.
ProgramOutput RunProgram(const std::string& program, std::vector<std::string> arguments);

}  // namespace base
