// The check that every line of a batch file passes, on its way in and on its way out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Qorva {

/// Why the line is no serialized job, or nothing if it looks like one.
std::optional<std::string> ValidateSerializedJobTextLine(std::string_view line);

}  // namespace Qorva
