// The settings of remote logging.
#pragma once

#include <optional>
#include <string>

#include "kit/foundation/jobs/BatcherSettings.h"
#include "kit/logger/LogLevel.h"
#include "kit/platform/DeviceInfo.h"

namespace Qorva::RemoteLog {

// Two types, so that the container can hold one of each.

struct BatchLogSettings : BatcherSettings {
    BatchLogSettings() : BatcherSettings{.maxQueuedJobs = 10'000} {}
};

struct PerformanceBatchLogSettings : BatcherSettings {
    PerformanceBatchLogSettings() : BatcherSettings(BatchLogSettings()) {}
};

struct LogSettings {
    struct Builder;

    /// Whether the kit's own log lines are sent at all.
    bool splunkLoggingEnabled = false;
    /// The loggers whose lines are sent. Without it the appender is registered, and nothing is routed to it.
    std::optional<std::string> splunkLoggingMatchPattern = ".*";
    LogLevel splunkLoggingLevel = LogLevel::Error;
    int splunkLoggingSampleRate = 1;

    // For whoever builds a LogPackage by hand; the module does not read these.
    std::string storagePath = DeviceInfo::PersistentDataPath();
    BatcherSettings logBatcherSettings = BatchLogSettings();
    BatcherSettings performanceBatcherSettings = PerformanceBatchLogSettings();
};

/// Starts from the defaults, or from given settings, and builds a copy of its values.
struct LogSettings::Builder : LogSettings {
    Builder() = default;
    explicit Builder(const LogSettings& settings) : LogSettings(settings) {}

    LogSettings Build() const { return *this; }
};

}  // namespace Qorva::RemoteLog
