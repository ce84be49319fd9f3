/*
 * Two routes lead to the same pair of services: LogPackage builds them directly from its
 * arguments, and QdkDependencyServicesLog registers factories that do so when the container asks.
 * Both call MakeStorages for two file storages, or none, and MakeService to wrap a LogService in a
 * BatchedLogService. The queue storage is shared by the two services, the log storage belongs to
 * the outer one alone. The module also hooks an appender into the logger's configuration and takes
 * it out again on disposal.
 */
#include "kit/services/log/LogPackage.h"

#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/logger/Config.h"
#include "kit/services/common/storage/FileJobStorage.h"
#include "kit/services/log/LogService.h"
#include "kit/services/log/appender/LogServiceAppender.h"

namespace Qorva::RemoteLog {
namespace {

constexpr std::string_view kNoStorageWarning =
    "Consider creating LogServicePackage with threadDispatcher, prefs and storagePath parameters to redirect the logs "
    "to storage in case of impossibility of sending.";

// Both are set or both are null. `log` backs up what waits in the batcher, `queue` what the inner
// service holds until it can send.
struct Storages {
    std::shared_ptr<LogStorage> log;
    std::shared_ptr<LogStorage> queue;
};

/// None unless the dispatcher, the preferences and the folder are all there.
template <typename TLogger>
Storages MakeStorages(const std::shared_ptr<ThreadDispatcherBase>& threadDispatcher,
                      const std::shared_ptr<PreferencesBase>& prefs, const std::optional<std::string>& storagePath,
                      const std::shared_ptr<BatcherSettings>& settings) {
    // The null test on the path has to precede empty(), which reads through the optional.
    if (!threadDispatcher || !prefs || !storagePath || storagePath->empty()) {
        Log<TLogger>::Warn(kNoStorageWarning);
        return {};
    }
    const auto serializer = std::make_shared<LogJobSerializer>();
    // The two storages share root, file name and settings, so the folder is all that keeps their
    // files apart.
    const auto make = [&](std::string folder) {
        return std::make_shared<FileJobStorage<LogEntry>>(
            FileJobStorageSettings{.mainThreadDispatcher = threadDispatcher,
                                   .path = *storagePath,
                                   .jobPath = std::move(folder),
                                   .fileName = "LogCalls",
                                   .batcherSettings = settings},
            serializer);
    };
    return {make("logCalls"), make("queuedCalls")};
}

std::shared_ptr<BatchedLogService> MakeService(const ServicesCommonPackageBase& servicesCommon,
                                               std::shared_ptr<IHeartBeat> heartBeat, Storages storages,
                                               std::shared_ptr<BatcherSettings> logSettings,
                                               std::shared_ptr<BatcherSettings> performanceSettings) {
    // The inner service copies the queue pointer before it is moved into the outer one's parts
    // below. Both need the same object: the inner writes to it, the outer reads it back.
    auto inner = LogService::Create(servicesCommon.Client(), servicesCommon.Settings(), storages.queue);
    return BatchedLogService::Create({.service = std::move(inner),
                                      .heartBeat = std::move(heartBeat),
                                      .logSettings = std::move(logSettings),
                                      .performanceSettings = std::move(performanceSettings),
                                      .logStorage = std::move(storages.log),
                                      .queueStorage = std::move(storages.queue)});
}

std::shared_ptr<BatcherSettings> OrDefaults(std::shared_ptr<BatcherSettings> settings) {
    return settings ? std::move(settings) : std::make_shared<BatcherSettings>();
}

}  // namespace

LogPackage::LogPackage(const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon,
                       const std::shared_ptr<IHeartBeat>& heartBeat,
                       const std::shared_ptr<ThreadDispatcherBase>& threadDispatcher,
                       const std::shared_ptr<PreferencesBase>& prefs, const std::optional<std::string>& storagePath,
                       std::shared_ptr<BatcherSettings> logBatcherSettings,
                       std::shared_ptr<BatcherSettings> performanceBatcherSettings) {
    // Both arguments are checked before returning, so one failure does not hide the other. After a
    // failure the members stay null.
    MultiPreconditions checks;
    checks.NotNull(servicesCommon, "servicesCommon");
    checks.NotNull(heartBeat, "heartBeat");
    if (!checks.IsSuccessful()) return;
    _logSettings = OrDefaults(std::move(logBatcherSettings));
    _performanceSettings = OrDefaults(std::move(performanceBatcherSettings));
    // Needs _logSettings filled in already, since the storages and the log batcher are to share
    // one settings object.
    _service = MakeService(*servicesCommon, heartBeat,
                           MakeStorages<LogPackage>(threadDispatcher, prefs, storagePath, _logSettings), _logSettings,
                           _performanceSettings);
}

void LogPackage::OnDispose() {
    // Null when the constructor returned early.
    if (_service) _service->Dispose();
}

void QdkDependencyServicesLog::Init(Qdk::Builder& builder) {
    builder.SetFactory<LogSettings>(
        [](const Qdk::Initializer&) { return std::make_shared<LogSettings>(LogSettings::Builder().Build()); });
    builder.SetFactory<LogSampler>([](const Qdk::Initializer& qdk) {
        return std::make_shared<LogSampler>(qdk.Get<LogSettings>()->SplunkLoggingSampleRate(), false);
    });
    // The types after LogContainerPackage follow the order of its constructor's parameters and
    // have to change with them.
    builder
        .SetType<LogPackageBase, LogContainerPackage, LogServiceBase, BatchLogSettings, PerformanceBatchLogSettings>();
    builder.SetType<BatchLogSettings>();
    builder.SetType<PerformanceBatchLogSettings>();
    // A factory is needed because the service's constructor is private and Create also starts it.
    builder.SetFactory<BatchedLogService>([](const Qdk::Initializer& qdk) {
        const std::shared_ptr<BatcherSettings> logSettings = qdk.Get<BatchLogSettings>();
        const auto storages = MakeStorages<LogContainerPackage>(
            qdk.Get<ThreadDispatcherBase>(), qdk.Get<PreferencesBase>(), DeviceInfo::PersistentDataPath(), logSettings);
        return MakeService(*qdk.Get<ServicesCommonPackageBase>(), qdk.Get<IHeartBeat>(), storages, logSettings,
                           qdk.Get<PerformanceBatchLogSettings>());
    });
    // Through this alias the package above and the appender below, which ask for LogServiceBase,
    // get the batched service.
    builder.SetAlias<LogServiceBase, BatchedLogService>();
    builder.SetType<LogServiceAppender, LogServiceAppender, LogSampler, LogServiceBase, DeviceInformation>();
    builder.AddDecorator<LogServiceAppender>(
        [](const Qdk::Initializer& qdk, std::shared_ptr<LogServiceAppender> appender) {
            const auto settings = qdk.Get<LogSettings>();
            // A disabled appender is returned unregistered, and no disposal step is added because
            // there is nothing to undo.
            if (!settings->SplunkLoggingEnabled()) return appender;
            Config::RegisterAppender(kAppenderName, appender);
            Config::Rule rule;
            // Without a pattern the rule stays empty: the appender is registered, but no rule is
            // added here, and the disposal step skips the removal.
            if (settings->SplunkLoggingMatchPattern()) {
                rule = Config::MakeRule({.level = settings->SplunkLoggingLevel(),
                                         .pattern = *settings->SplunkLoggingMatchPattern(),
                                         .appenders = {std::string(kAppenderName)}});
                Config::Current()->AddLogConfig(rule);
            }
            // The rule is captured by value because this runs long after the decorator has
            // returned. It goes before the appender, the reverse of how they were set up, so that
            // no rule is left naming an unregistered appender.
            qdk.OnDispose<LogServiceAppender>([rule] {
                if (rule) Config::Current()->RemoveLogConfig(rule);
                Config::UnRegisterAppender(kAppenderName);
            });
            return appender;
        });
}

}  // namespace Qorva::RemoteLog
