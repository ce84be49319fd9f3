/*
 * Turns a log line into one or more entries and passes them to the log service. The constructor
 * reads the device and engine fields once, and they then go along with each entry as batch
 * modifiers. WriteMessage filters the line and splits an aggregate exception, and Send builds an
 * entry, lets the modifiers extend it and posts it without waiting for the outcome.
 */
#include "kit/services/log/appender/LogServiceAppender.h"

#include "base/errors/AggregateException.h"
#include "base/text/Secrets.h"
#include "kit/logger/Config.h"
#include "kit/platform/DeviceInformation.h"
#include "platform/engine/SystemInfo.h"

namespace Qorva::RemoteLog {
namespace {

bool IsAboutLogService(const LogMessage& line) {
    // The text is searched as well as the logger's name, because lines about the service's
    // requests can come from loggers outside its namespace.
    return base::Contains(line.message, "log/v1") || base::Contains(line.message, "Dropping log messages") ||
           base::Contains(line.name, LogServiceAppender::kLogServiceAppenderNameSpace);
}

void AddExceptionFields(LogFields& entry, const std::exception_ptr& exception) {
    std::vector<std::string> types;
    std::exception_ptr innermost;
    // Walks from the outermost exception inwards. An Outer that wraps an Inner gives the type text
    // "Outer-Inner", while the message is taken from the Inner alone.
    for (auto link = exception; link; link = base::InnerOf(link)) {
        types.push_back(base::TypeNameOf(link));
        innermost = link;
    }
    entry.Set("exceptionType", base::Join(types, "-"));
    // Cut like a logged line: an exception may quote the whole of what came from outside.
    entry.Set("exceptionMessage", base::MaskSecretsCut(base::MessageOf(innermost), kMaxLogLineLength));
    entry.Set("stackTrace", "null");  // An exception carries none.
}

}  // namespace

LogServiceAppender::LogServiceAppender(std::shared_ptr<LogSampler> logSampler, std::shared_ptr<ILogService> logService,
                                       std::shared_ptr<DeviceInformation> deviceInfo,
                                       std::vector<std::shared_ptr<IEntryModifier>> entryModifiers)
    : _logSampler(std::move(logSampler)), _logService(std::move(logService)), _modifiers(std::move(entryModifiers)) {
    // Leaving here keeps the service null, which WriteMessage tests before anything else.
    if (!Preconditions::NotNull(_logService, "logService")) return;
    // Appended after the modifiers that were passed in, so it runs after them and before those
    // added later.
    AddEntryModifier(std::make_shared<EntryModifierPackageInfo>());
    SetDeviceInfo(_deviceInfoBatchModifiers, deviceInfo);
    SetEngineInfo(_deviceInfoBatchModifiers);
}

void LogServiceAppender::SetDeviceInfo(LogFields& fields, const std::shared_ptr<DeviceInformation>& deviceInfo) {
    // The values are the device's, which every instance reads alike; an instance only names the container it serves.
    static constexpr DeviceInformation kShared;
    const DeviceInformation& device = deviceInfo ? *deviceInfo : kShared;
    fields.Set("DeviceOS", device.OperatingSystem());
    // The field is left out when the version is not known.
    if (const auto version = device.OperatingSystemVersion()) fields.Set("DeviceOSVersion", version->ToString());
    fields.Set("DeviceId", device.DeviceUniqueIdentifier());
    fields.Set("DeviceCarrier", device.CarrierName());
    fields.Set("DeviceLocale", device.LocaleCode());
    fields.Set("DeviceTimeZone", device.TimeZone());
    fields.Set("DeviceFormFactor", base::NameOf(device.FormFactor()));
    fields.Set("DeviceManufacturer", device.Manufacturer());
    fields.Set("DeviceModel", device.DeviceModel());
    fields.Set("DeviceClientId", base::NameOf(device.ClientId()));
    fields.Set("DevicePlatform", base::NameOf(device.Platform()));
}

std::string LogServiceAppender::LogLevelToString(LogLevel level) {
    return base::ToLower(base::NameOf(level));
}

void LogServiceAppender::SetEngineInfo(LogFields& fields) {
    fields.Set("EngineVersion", engine::SystemInfo::Get().engineVersion);
}

void LogServiceAppender::WriteMessage(const LogMessage& line) {
    // The null test has to come first, since the next line calls the service.
    if (!_logService || (_logSampler && !_logSampler->IsSampled(Config::PlayerId()))) return;
    if (_logService->IsDisposed() || IsAboutLogService(line)) return;

    const auto* aggregate = base::ErrorAs<base::AggregateException>(line.exception);
    // A line without an exception still passes through the loop once, with a null pointer, and so
    // gives one entry. An aggregate that flattens to three exceptions gives three entries with the
    // same message and time.
    for (const auto& exception : aggregate ? aggregate->Flatten() : std::vector{line.exception}) Send(line, exception);
}

void LogServiceAppender::Send(const LogMessage& line, const std::exception_ptr& exception) {
    const std::string level = LogLevelToString(line.level);
    LogFields entry{{"logName", line.name},
                    {"logLevel", level},
                    {"message", base::MaskSecrets(line.message)},
                    {"occurredAtTime", line.timeOccurred.ToString("yyyy-MM-dd HH:mm:sszzz")}};
    // The line's own stack trace is used only when there is no exception; otherwise the field
    // holds the text "null".
    if (exception)
        AddExceptionFields(entry, exception);
    else if (const auto& stackTrace = line.LogStackTraceAsString())
        entry.Set("stackTrace", std::string(base::TruncateUtf16(*stackTrace, kStackTraceMaxLength)));

    // Runs once the entry's own fields are set, because a modifier may read them: the package
    // lookup needs "logName".
    for (const auto& modifier : _modifiers) modifier->Modify(entry);
    IgnoreErrors(_logService->Log(std::vector{LogEntry(level, std::move(entry))}, _deviceInfoBatchModifiers));
}

}  // namespace Qorva::RemoteLog
