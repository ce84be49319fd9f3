// LogServiceAppender: turns the kit's log lines into entries for the remote log service.
#pragma once

#include "kit/logger/LogSampler.h"
#include "kit/logger/appenders/IAppender.h"
#include "kit/platform/DeviceInformation.h"
#include "kit/services/log/LogServiceBase.h"
#include "kit/services/log/appender/EntryModifiers.h"

namespace Qorva::RemoteLog {

/// The log service's own lines, and those about its requests, are left out: they would feed on themselves.
class LogServiceAppender final : public AppenderBase {
public:
    static constexpr std::size_t kStackTraceMaxLength = 5000;
    /// Of the log service's own classes, whose lines are never sent.
    static constexpr std::string_view kLogServiceAppenderNameSpace = "Qorva.Qdk.Services.Log";

    /// The level word of an entry: "trace" to "error".
    static std::string LogLevelToString(LogLevel level);

    /// Without a sampler every line is sent; without a service a precondition fails, and none is. The device fields
    /// are read from `deviceInfo`, or without it from the shared device information.
    LogServiceAppender(std::shared_ptr<LogSampler> logSampler, std::shared_ptr<ILogService> logService,
                       std::shared_ptr<DeviceInformation> deviceInfo,
                       std::vector<std::shared_ptr<IEntryModifier>> entryModifiers = {});
    LogServiceAppender(std::shared_ptr<LogSampler> logSampler, std::shared_ptr<ILogService> logService,
                       std::vector<std::shared_ptr<IEntryModifier>> entryModifiers = {})
        : LogServiceAppender(std::move(logSampler), std::move(logService), nullptr, std::move(entryModifiers)) {}

    /// Not while lines are being written.
    void AddEntryModifier(std::shared_ptr<IEntryModifier> modifier) { _modifiers.push_back(std::move(modifier)); }
    /// Read once, when the appender was made.
    const LogFields& DeviceInfoBatchModifiers() const { return _deviceInfoBatchModifiers; }

    static void SetDeviceInfo(LogFields& fields, const std::shared_ptr<DeviceInformation>& deviceInfo = nullptr);
    static void SetEngineInfo(LogFields& fields);

    /// An aggregate of exceptions gives one entry for each.
    void WriteMessage(const LogMessage& line) override;
    bool UsesStackTrace() const override { return true; }
    bool UsesStackTraceForLevel(LogLevel level) const override { return level == LogLevel::Error; }

private:
    void Send(const LogMessage& line, const std::exception_ptr& exception);

    const std::shared_ptr<LogSampler> _logSampler;
    const std::shared_ptr<ILogService> _logService;
    std::vector<std::shared_ptr<IEntryModifier>> _modifiers;
    LogFields _deviceInfoBatchModifiers;
};

}  // namespace Qorva::RemoteLog
