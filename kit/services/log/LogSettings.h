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

/// Made only by its Builder, and not changed after: whoever holds one sees what was built.
class LogSettings {
public:
    struct Builder;

    LogSettings(const LogSettings&) = default;
    LogSettings& operator=(const LogSettings&) = delete;

    /// Whether the kit's own log lines are sent at all.
    bool SplunkLoggingEnabled() const { return _values.splunkLoggingEnabled; }
    /// The loggers whose lines are sent. Without it the appender is registered, and nothing is routed to it.
    const std::optional<std::string>& SplunkLoggingMatchPattern() const { return _values.splunkLoggingMatchPattern; }
    LogLevel SplunkLoggingLevel() const { return _values.splunkLoggingLevel; }
    int SplunkLoggingSampleRate() const { return _values.splunkLoggingSampleRate; }

    // For whoever builds a LogPackage by hand; the module does not read these.
    const std::string& StoragePath() const { return _values.storagePath; }
    const BatcherSettings& LogBatcherSettings() const { return _values.logBatcherSettings; }
    const BatcherSettings& PerformanceBatcherSettings() const { return _values.performanceBatcherSettings; }

private:
    struct Values {
        bool splunkLoggingEnabled = false;
        std::optional<std::string> splunkLoggingMatchPattern = ".*";
        LogLevel splunkLoggingLevel = LogLevel::Error;
        int splunkLoggingSampleRate = 1;
        std::string storagePath = DeviceInfo::PersistentDataPath();
        BatcherSettings logBatcherSettings = BatchLogSettings();
        BatcherSettings performanceBatcherSettings = PerformanceBatchLogSettings();
    };

    explicit LogSettings(Values values) : _values(std::move(values)) {}

    Values _values;
};

/// Starts from the defaults, or from given settings, and builds a copy of its values.
struct LogSettings::Builder : LogSettings::Values {
    Builder() = default;
    explicit Builder(const LogSettings& settings) : Values(settings._values) {}

    LogSettings Build() const { return LogSettings(*this); }
};

}  // namespace Qorva::RemoteLog
