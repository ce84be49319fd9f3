#include "base/process/Host.h"

#include <filesystem>

#include "base/files/Files.h"
#include "base/process/Environment.h"
#include "base/text/Numbers.h"

namespace base {
namespace {

/// From a line such as "VmRSS:   2048 kB".
double ReadMegabytes(const std::string& path, std::string_view label) {
    for (const std::string& line : SplitLines(ReadFile(path))) {
        if (!line.starts_with(label)) continue;
        if (const auto kilobytes = ParseDouble(ReplaceAll(line.substr(label.size()), "kB", "")))
            return *kilobytes / 1024;
    }
    throw FormatException(path + " has no " + std::string(label));
}

}  // namespace

double ResidentMemoryMB() {
    return ReadMegabytes("/proc/self/status", "VmRSS:");
}

double AvailableMemoryMB() {
    return ReadMegabytes("/proc/meminfo", "MemAvailable:");
}

std::optional<std::string> LocalTimeZoneId() {
    std::string zone = EnvironmentVariable("TZ").value_or("/etc/localtime");
    if (zone.starts_with(':')) zone.erase(0, 1);
    if (!zone.starts_with('/')) return zone;

    std::error_code ignored;
    const std::string file = std::filesystem::weakly_canonical(zone, ignored);
    constexpr std::string_view kFolder = "/zoneinfo/";
    const std::size_t folder = file.find(kFolder);
    if (folder == std::string::npos) return std::nullopt;
    return file.substr(folder + kFolder.size());
}

}  // namespace base
