// What the process was started with.
#pragma once

#include <optional>
#include <string>

namespace base {

/// The value of an environment variable. One that is set to nothing counts as unset.
std::optional<std::string> EnvironmentVariable(const std::string& name);

/// The folder that holds the running program.
std::string ExecutableFolder();

}  // namespace base
