/*
 * Posts entries and metrics to the log endpoints, or holds them in bounded queues until the client
 * has user authentication. Each public call asks SendsAtOnce: if so it goes to Post, otherwise it
 * is queued and Listen subscribes to the client's ready event. OnReady then empties both queues
 * and sends each as one batch. Post is the single way out: it announces the call, sends the
 * request and lets SingleReply or BatchReply turn the answer into a result. The queues and the
 * listener are shared state under one mutex, which is released before anything is sent.
 */
#include "kit/services/log/LogService.h"

#include "kit/foundation/util/Weakly.h"
#include "kit/json/Json.h"
#include "kit/logger/Log.h"
#include "kit/platform/DeviceInfo.h"
#include "kit/services/common/results/ServiceUtils.h"
#include "kit/tasks/QTaskExtensions.h"

namespace Qorva::RemoteLog {
namespace {

constexpr std::string_view kInternalError = "Internal error.";

/// The reply of a failed call, when it is a JSON object.
std::optional<base::Dictionary> ReplyObjectOf(const ServiceJsonResult& result) {
    // A failed call may have no response at all, or one without text.
    if (!result.Response || !result.Response->Text()) return std::nullopt;
    base::Value reply = Json::Deserialize(*result.Response->Text());
    auto* object = reply.GetIf<base::Dictionary>();
    return object ? std::optional(std::move(*object)) : std::nullopt;
}

/// Throws base::InvalidCastException for a reply of another shape.
template <typename T>
const T& Member(const base::Dictionary& object, std::string_view name) {
    const base::Value* member = object.Find(name);
    // Thrown while a reply is being mapped, this ends up as the fault of the task that Post
    // returned.
    if (!member) throw base::InvalidCastException(base::Format("The reply has no member \"{0}\".", name));
    return member->Get<T>();
}

// A failure that came with a JSON object is described by its "error_data" member, and an object
// lacking that member throws. Without an object the text is the general kInternalError.
Result<> SingleReply(const ServiceJsonResult& result) {
    if (result.IsSuccessful()) return Result<>::Success();
    if (const auto reply = ReplyObjectOf(result))
        return Result<>::Error(nullptr, FormatError(Member<base::Dictionary>(*reply, "error_data")),
                               result.GetErrorInfo());
    return Result<>::Error(nullptr, std::string(kInternalError), result.GetErrorInfo());
}

// Status 0 is success. Otherwise a filled "error_data" object is formatted, any other value is
// given as its text, and a missing one leaves the message empty.
Result<> EntryReply(const base::Dictionary& element) {
    if (Member<std::int64_t>(element, "status_code") == 0) return Result<>::Success();
    const base::Value* error = element.Find("error_data");
    const auto* errorObject = error ? error->GetIf<base::Dictionary>() : nullptr;
    if (errorObject && !errorObject->empty()) return Result<>::Error(nullptr, FormatError(*errorObject));
    return Result<>::Error(nullptr, error ? error->ToString() : std::string());
}

// A failed call gives one error for the whole batch, described by the reply object itself rather
// than by a member of it. A successful one gives a result per element of "data", in reply order:
// statuses 0 and 5 become a success followed by an error. Callers look results up by index, so
// that order must be kept.
LogBatchResult BatchReply(const ServiceJsonResult& result) {
    if (!result.IsSuccessful()) {
        const auto reply = ReplyObjectOf(result);
        return LogBatchResult(reply ? FormatError(*reply) : "Internal error occurred.", result.GetErrorInfo());
    }
    std::vector<Result<>> entryResults;
    for (const base::Value& element : Member<base::List>(result.ResponseValue, "data"))
        entryResults.push_back(EntryReply(element.Get<base::Dictionary>()));
    return LogBatchResult(std::move(entryResults));
}

}  // namespace

std::string FormatError(const base::Dictionary& error) {
    const auto text = [&](std::string_view name) {
        const base::Value* member = error.Find(name);
        return member && !member->IsNull() ? member->ToString() : "<none>";
    };
    const base::Value* code = error.Find("code");
    // Only an integer counts as a code: 12 prints as 12, while a missing code or the text "12"
    // prints as 0.
    const std::int64_t* number = code ? code->GetIf<std::int64_t>() : nullptr;
    return base::Format("Error: [ Category = {0}, Code = {1}, Details = {2}, Message = {3} ]", text("category"),
                        number ? *number : 0, text("details"), text("message"));
}

std::shared_ptr<LogService> LogService::Create(std::shared_ptr<ServiceClientBase> serviceClient,
                                               ServicesSettingsPtr settings,
                                               std::shared_ptr<LogStorage> fileQueueStorage) {
    const bool hasClient = Preconditions::NotNull(serviceClient, "serviceClient");
    const bool hasSettings = Preconditions::NotNull(settings, "settings");
    if (!hasClient || !hasSettings) {
        // Callers get a disposed object instead of null, built without any of the arguments so
        // that it holds on to nothing.
        const auto unusable = std::make_shared<LogService>(Passkey(), nullptr, nullptr, nullptr);
        unusable->Dispose();
        return unusable;
    }
    return std::make_shared<LogService>(Passkey(), std::move(serviceClient), std::move(settings),
                                        std::move(fileQueueStorage));
}

LogService::LogService(Passkey, std::shared_ptr<ServiceClientBase> serviceClient, ServicesSettingsPtr settings,
                       std::shared_ptr<LogStorage> fileQueueStorage)
    : _serviceClient(std::move(serviceClient)),
      _settings(std::move(settings)),
      _fileQueueStorage(std::move(fileQueueStorage)) {}

base::Task<Result<>> LogService::Log(const std::string& level, LogFields entry) {
    if (const auto refusal = Refusal(level, entry)) return *refusal;
    if (SendsAtOnce())
        return Post(base::Format("log/v1/app/{0}/level/{1}", _settings->QorvaAppId.value_or(""), level), ToJson(entry),
                    "LogService.Log(level, entry)", SingleReply);

    LogEntry queued(level, std::move(entry));
    {
        // The lock covers the queue only and ends before Listen, which takes the same mutex. A
        // full queue refuses here, before the entry reaches the storage, so a refused entry is not
        // written to file.
        const std::lock_guard lock(_mutex);
        if (_queuedLogEntries.size() >= kMaxQueuedLogEntries)
            return base::CompletedTask(Result<>::Error(nullptr, "Too many log entries are queued"));
        _queuedLogEntries.push_back(queued);
    }
    if (_fileQueueStorage) _fileQueueStorage->Store(std::move(queued));
    Listen();
    return base::CompletedTask(Result<>::Success());
}

base::Task<LogBatchResult> LogService::Log(std::vector<LogEntry> entries, const LogFields& batchModifiers) {
    if (const auto refusal = Refusal(entries)) return *refusal;
    if (SendsAtOnce()) return SendEntries(std::move(entries), batchModifiers);

    {
        const std::lock_guard lock(_mutex);
        // A batch is queued whole or not at all. With one place left, a batch of two is refused
        // and a batch of one still fits, the same limit as for single entries.
        if (_queuedLogEntries.size() + entries.size() > kMaxQueuedLogEntries)
            return base::CompletedTask(LogBatchResult("Too many log entries are queued"));
        _queuedLogEntries.insert(_queuedLogEntries.end(), entries.begin(), entries.end());
    }
    // The queue received copies, so the entries are still intact for the storage and for the count
    // below.
    if (_fileQueueStorage) _fileQueueStorage->StoreAll(entries);
    Listen();
    return base::CompletedTask(LogBatchResult::AllSucceeded(entries.size()));
}

base::Task<Result<>> LogService::LogPerformance(MetricPtr metric) {
    if (const auto refusal = Refusal(metric)) return *refusal;
    if (SendsAtOnce())
        return Post(PerformancePath() + "/metric/" + metric->Metric(), metric->ToJson(),
                    "LogService.LogPerformance(metric)", SingleReply);
    {
        // Metrics wait in memory only; unlike entries they have no storage behind them.
        const std::lock_guard lock(_mutex);
        if (_queuedPerformanceMetrics.size() >= kMaxQueuedPerformanceMetrics)
            return base::CompletedTask(Result<>::Error(nullptr, "Too many performance metrics are queued"));
        _queuedPerformanceMetrics.push_back(std::move(metric));
    }
    Listen();
    return base::CompletedTask(Result<>::Success());
}

base::Task<LogBatchResult> LogService::LogPerformance(std::vector<MetricPtr> metrics) {
    if (const auto refusal = Refusal(metrics)) return *refusal;
    if (SendsAtOnce()) return SendMetrics(metrics);
    {
        const std::lock_guard lock(_mutex);
        // Whole or not at all, as with entries, but against the metrics' own limit.
        if (_queuedPerformanceMetrics.size() + metrics.size() > kMaxQueuedPerformanceMetrics)
            return base::CompletedTask(LogBatchResult("Too many performance metrics are queued"));
        _queuedPerformanceMetrics.insert(_queuedPerformanceMetrics.end(), metrics.begin(), metrics.end());
    }
    Listen();
    return base::CompletedTask(LogBatchResult::AllSucceeded(metrics.size()));
}

bool LogService::SendsAtOnce() const {
    // With _queuesDisabled set, calls are posted even without user authentication.
    return _queuesDisabled || _serviceClient->HasUserAuth();
}

void LogService::Listen() {
    {
        // Test and assignment share one lock, so two threads that queue at the same moment make a
        // single subscription.
        const std::lock_guard lock(_mutex);
        if (_listener || IsDisposed()) return;
        _listener = _serviceClient->Ready().Subscribe(Weakly(weak_from_this(), [this] { OnReady(); }));
    }
    // The client may have become ready between the caller's test and the subscription.
    if (_serviceClient->HasUserAuth()) OnReady();
}

void LogService::OnReady() {
    // Being ready is not enough without user authentication; the listener then stays for a later
    // event.
    if (!_serviceClient->HasUserAuth()) return;
    std::vector<LogEntry> entries;
    std::vector<MetricPtr> metrics;
    {
        const std::lock_guard lock(_mutex);
        // The listener doubles as a token. The ready event and the check in Listen can both lead
        // here, but the first to arrive resets it and takes the queues, and the second finds none
        // and leaves. Anything queued afterwards subscribes anew through Listen.
        if (!_listener) return;
        _listener.reset();
        entries.swap(_queuedLogEntries);
        metrics.swap(_queuedPerformanceMetrics);
    }
    // Passes the outcome to the listeners and tells whether the batch arrived. The service is held
    // weakly, since the reply may come after it is gone; that case, a fault and a cancellation all
    // count as not arrived.
    const auto report = [self = weak_from_this()](const base::Task<LogBatchResult>& sent) {
        const auto service = self.lock();
        if (!service || !sent.IsSucceeded()) return false;
        sent.Result().PreventUncheckedError();
        service->_queuedLogResultsReceived.Raise(sent.Result());
        return sent.Result().PeekSuccessful();
    };
    if (!entries.empty()) {
        const int batchId = _fileQueueStorage ? _fileQueueStorage->BeginBatch() : 0;
        SendEntries(std::move(entries), {}).OnDone([report, batchId, storage = _fileQueueStorage](const auto& sent) {
            // The file's batch is ended only when the entries arrived, not whenever the send completes: a send that
            // failed (offline, or refused) completes too, and ending its batch would delete entries that were never
            // delivered. Undelivered, they stay in their file and come back in the next run.
            if (report(sent) && storage) storage->EndBatch(batchId);
        });
    }
    if (!metrics.empty()) SendMetrics(metrics).OnDone(report);
}

base::Task<LogBatchResult> LogService::SendEntries(std::vector<LogEntry> entries, const LogFields& batchModifiers) {
    // An empty batch is answered without a request.
    if (entries.empty()) return base::CompletedTask(LogBatchResult());
    base::List data;
    for (const LogEntry& entry : entries) {
        base::Dictionary fields = ToJson(entry.Entry());
        // The level travels as one more field: level "info" with a = "x" is sent as
        // {"a":"x","level":"info"} inside "data".
        fields.Set("level", entry.Level());
        data.emplace_back(std::move(fields));
    }
    base::Dictionary body{{"data", std::move(data)}};
    if (!batchModifiers.empty()) body.Set("modifiers", ToJson(batchModifiers));
    return Post(base::Format("log/v1/app/{0}/levels", _settings->QorvaAppId.value_or("")), std::move(body),
                "LogService.Log(entries)", BatchReply);
}

base::Task<LogBatchResult> LogService::SendMetrics(const std::vector<MetricPtr>& metrics) {
    if (metrics.empty()) return base::CompletedTask(LogBatchResult());
    base::List data;
    for (const MetricPtr& metric : metrics) {
        base::Dictionary members = metric->ToJson();
        // The name is added to the metric's own members here, whereas a single metric carries it
        // in the path.
        members.Set("metric", metric->Metric());
        data.emplace_back(std::move(members));
    }
    return Post(PerformancePath() + "/metrics", base::Dictionary{{"data", std::move(data)}},
                "LogService.LogPerformance(metrics)", BatchReply);
}

template <typename TResult>
base::Task<TResult> LogService::Post(std::string path, base::Dictionary body, std::string_view methodName,
                                     TResult (*mapReply)(const ServiceJsonResult&)) {
    // The outcome's task exists before the request does, so listeners are told of the call before
    // it can end. Each result type has its own event, chosen at compile time.
    const base::TaskCompletionSource<TResult> outcome;
    const LogEventArgs<TResult> call{outcome.GetTask(), std::string(methodName)};
    if constexpr (std::is_same_v<TResult, LogBatchResult>)
        RaiseBeginLogBatch(call);
    else
        RaiseBeginLog(call);
    const auto posted = ServiceUtils::CallbackDisposeRequestOnSuccess(
        _serviceClient->RequestJson(std::move(path), WebMethod::Post, body));
    // A reply of another shape throws, and so faults the call.
    QTaskExtensions::CallbackOrForwardErrors(posted, [mapReply](const base::Task<ServiceJsonResult>& ended) {
        return mapReply(ended.Result());
    }).OnDone([outcome](const base::Task<>& mapped) { QTaskExtensions::MarshalResults(outcome, mapped); });
    // The caller gets the task that the callback above completes through its copy of outcome.
    return outcome.GetTask();
}

std::string LogService::PerformancePath() const {
    // Without a session the network part is 0: app "a1" and client 5 give
    // "log/v1/app/a1/perf/sn/0/client/5". A missing app id leaves its segment empty.
    const ServiceSessionPtr session = _serviceClient->Session();
    return base::Format("log/v1/app/{0}/perf/sn/{1}/client/{2}", _settings->QorvaAppId.value_or(""),
                        session ? static_cast<int>(session->Snid()) : 0, static_cast<int>(DeviceInfo::GetClientId()));
}

void LogService::OnDispose() {
    // Taken under the lock because Listen and OnReady use the listener too. An OnReady that comes
    // later finds no listener and sends nothing.
    const std::lock_guard lock(_mutex);
    _listener.reset();
}

}  // namespace Qorva::RemoteLog
