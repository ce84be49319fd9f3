// LogService: posts log entries and performance metrics to the backend through the service client.
#pragma once

#include <mutex>

#include "base/types/SharedObject.h"
#include "kit/services/common/client/ServiceClientBase.h"
#include "kit/services/log/LogServiceBase.h"

namespace Qorva::RemoteLog {

/// While nobody is signed in, calls are queued (entries also in the file queue storage) and go out in one batch each
/// when the client is ready. A queued call succeeds at once, and the outcome of its batch is raised as
/// QueuedLogResultsReceived. The queued entries' file is given up only once their batch was delivered, so that a
/// failed send leaves them for the next run. Usable from any thread.
class LogService final : public LogServiceBase, public base::SharedObject<LogService> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Log.LogService";
    static constexpr std::size_t kMaxQueuedLogEntries = 256;
    static constexpr std::size_t kMaxQueuedPerformanceMetrics = 256;

    /// The storage must have been initialised by whoever reads it back. Without a client or settings the service is
    /// unusable, and every call fails.
    static std::shared_ptr<LogService> Create(std::shared_ptr<ServiceClientBase> serviceClient,
                                              ServicesSettingsPtr settings,
                                              std::shared_ptr<LogStorage> fileQueueStorage = nullptr);

    base::Task<Result<>> Log(const std::string& level, LogFields entry) override;
    /// Queued, the modifiers are not kept.
    base::Task<LogBatchResult> Log(std::vector<LogEntry> entries, const LogFields& batchModifiers) override;
    base::Task<Result<>> LogPerformance(MetricPtr metric) override;
    base::Task<LogBatchResult> LogPerformance(std::vector<MetricPtr> metrics) override;

    /// When set, every call is sent at once, signed in or not.
    bool QueuesDisabled() const { return _queuesDisabled; }
    void SetQueuesDisabled(bool disabled) { _queuesDisabled = disabled; }

    /// Raised on the thread that ends the batch's request.
    const base::Event<const LogBatchResult&>& QueuedLogResultsReceived() const { return _queuedLogResultsReceived; }

private:
    struct Passkey {};

public:
    LogService(Passkey, std::shared_ptr<ServiceClientBase> serviceClient, ServicesSettingsPtr settings,
               std::shared_ptr<LogStorage> fileQueueStorage);

private:
    bool SendsAtOnce() const;
    /// Subscribes to the client's readiness, unless that is done already.
    void Listen();
    void OnReady();

    base::Task<LogBatchResult> SendEntries(std::vector<LogEntry> entries, const LogFields& batchModifiers);
    base::Task<LogBatchResult> SendMetrics(const std::vector<MetricPtr>& metrics);
    template <typename TResult>
    base::Task<TResult> Post(std::string path, base::Dictionary body, std::string_view methodName,
                             TResult (*mapReply)(const ServiceJsonResult&));
    std::string PerformancePath() const;
    void OnDispose() override;

    const std::shared_ptr<ServiceClientBase> _serviceClient;
    const ServicesSettingsPtr _settings;
    const std::shared_ptr<LogStorage> _fileQueueStorage;
    std::atomic<bool> _queuesDisabled = false;
    base::Event<const LogBatchResult&> _queuedLogResultsReceived;

    std::mutex _mutex;  // Guards the queues and the listener.
    std::vector<LogEntry> _queuedLogEntries;
    std::vector<MetricPtr> _queuedPerformanceMetrics;
    std::optional<base::Subscription> _listener;
};

/// "Error: [ Category = ..., Code = ..., Details = ..., Message = ... ]" of an error object of the backend.
std::string FormatError(const base::Dictionary& error);

}  // namespace Qorva::RemoteLog
