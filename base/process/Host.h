// What the system tells about this process's memory and the machine's time zone.
#pragma once

#include <optional>
#include <string>

namespace base {

// These throw when the system does not tell.

/// What this process holds in physical memory.
double ResidentMemoryMB();
/// What could still be given to programs without swapping.
double AvailableMemoryMB();

/// Such as "Europe/Berlin", from TZ or the system's setting. Nothing when the zone has no known name.
std::optional<std::string> LocalTimeZoneId();

}  // namespace base
