// The remote log service in one object, and the module that registers it with its appender.
#pragma once

#include "kit/foundation/timing/IHeartBeat.h"
#include "kit/services/common/ServicesCommonPackage.h"
#include "kit/services/log/BatchedLogService.h"
#include "kit/services/log/LogSettings.h"

namespace Qorva::RemoteLog {

/// A package that failed a precondition, or has been disposed, answers null.
class LogPackageBase : public Disposable {
public:
    virtual std::shared_ptr<LogServiceBase> Service() const = 0;
    virtual std::shared_ptr<BatcherSettings> LogBatcherSettings() const = 0;
    virtual std::shared_ptr<BatcherSettings> PerformanceBatcherSettings() const = 0;
};

/// Over the service of a container, which disposes it.
class LogContainerPackage final : public LogPackageBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Log.LogContainerPackage";

    LogContainerPackage(std::shared_ptr<LogServiceBase> service, std::shared_ptr<BatcherSettings> logSettings,
                        std::shared_ptr<BatcherSettings> performanceSettings)
        : _service(std::move(service)),
          _logSettings(std::move(logSettings)),
          _performanceSettings(std::move(performanceSettings)) {}

    std::shared_ptr<LogServiceBase> Service() const override { return _service; }
    std::shared_ptr<BatcherSettings> LogBatcherSettings() const override { return _logSettings; }
    std::shared_ptr<BatcherSettings> PerformanceBatcherSettings() const override { return _performanceSettings; }

private:
    const std::shared_ptr<LogServiceBase> _service;
    const std::shared_ptr<BatcherSettings> _logSettings;
    const std::shared_ptr<BatcherSettings> _performanceSettings;
};

/// Builds the service by hand, and disposes it. Entries are backed up in files under `storagePath` only when the
/// dispatcher, the preferences and the path are all given. A missing batcher setting takes BatcherSettings' defaults.
class LogPackage final : public LogPackageBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Log.LogPackage";

    LogPackage(const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon,
               const std::shared_ptr<IHeartBeat>& heartBeat,
               const std::shared_ptr<ThreadDispatcherBase>& threadDispatcher,
               const std::shared_ptr<PreferencesBase>& prefs, const std::optional<std::string>& storagePath,
               std::shared_ptr<BatcherSettings> logBatcherSettings = nullptr,
               std::shared_ptr<BatcherSettings> performanceBatcherSettings = nullptr);

    std::shared_ptr<LogServiceBase> Service() const override { return CheckNotDisposed() ? _service : nullptr; }
    std::shared_ptr<BatcherSettings> LogBatcherSettings() const override {
        return CheckNotDisposed() ? _logSettings : nullptr;
    }
    std::shared_ptr<BatcherSettings> PerformanceBatcherSettings() const override {
        return CheckNotDisposed() ? _performanceSettings : nullptr;
    }

private:
    void OnDispose() override;

    std::shared_ptr<LogServiceBase> _service;
    std::shared_ptr<BatcherSettings> _logSettings;
    std::shared_ptr<BatcherSettings> _performanceSettings;
};

/// LogSettings, LogSampler, the BatchedLogService as LogServiceBase with its two batcher settings, LogPackageBase and
/// LogServiceAppender. When the settings enable it, the appender is registered with the logger as "splunk", with a
/// rule that routes lines to it, until the container is disposed.
class QdkDependencyServicesLog final
    : public Qdk::Dependency<QdkDependencyCorePlatform, QdkDependencyCoreUtil, QdkDependencyServicesCommon> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Log.QdkDependencyServicesLog";
    static constexpr std::string_view kAppenderName = "splunk";

    void Init(Qdk::Builder& builder) override;
};

}  // namespace Qorva::RemoteLog
