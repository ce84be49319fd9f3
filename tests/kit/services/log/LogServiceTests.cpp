/*
 * Drives the log service against a fake HTTP server and checks which requests go out, what each
 * caller gets back and what stays on disk. Before sign-in a call ends up in a queue, optionally
 * backed by a FileJobStorage, and sign-in sends it in a batch; once signed in, a call is posted at
 * once and its task carries the backend's answer. Results of queued batches come back through
 * QueuedLogResultsReceived instead. Order matters: replies are enqueued and events subscribed
 * before the sign-in or call that uses them, and a storage is disposed before its files are read.
 */
#include "base/files/Files.h"
#include "kit/json/Json.h"
#include "kit/logger/Config.h"
#include "kit/services/common/storage/FileJobStorage.h"
#include "kit/services/log/BatchedLogService.h"
#include "kit/services/log/LogPackage.h"
#include "kit/services/log/LogService.h"
#include "kit/services/log/appender/LogServiceAppender.h"
#include "kit/services/log/metrics/PerformanceMetrics.h"
#include "tests/support/services/ServicesTest.h"

namespace Qorva::RemoteLog {
namespace {

using testing::HasSubstr;

// Folds verdict and error text into one string, so a single comparison shows the actual message
// when a call that should succeed fails.
std::string MessageOf(const Result<>& result) {
    return result.IsSuccessful() ? "success" : result.GetErrorInfo()->Message();
}

class LogServiceTest : public test::ServicesTest {
protected:
    LogServiceTest() { Build(); }

    std::shared_ptr<LogService> MakeService(std::shared_ptr<LogStorage> queue = nullptr) {
        return LogService::Create(Get<ServiceClientBase>(), Client().Settings(), std::move(queue));
    }

    /// Collects what it reads back.
    std::shared_ptr<FileJobStorage<LogEntry>> OpenQueue(std::vector<LogEntry>& loaded) {
        const auto storage = std::make_shared<FileJobStorage<LogEntry>>(
            FileJobStorageSettings{Get<ThreadDispatcherBase>(), DataPath(), "queuedCalls", "LogCalls",
                                   std::make_shared<BatcherSettings>()},
            std::make_shared<LogJobSerializer>());
        // Subscribed before Init, which starts the reading, so no job found on disk is missed. The
        // handler holds a reference to `loaded`, which therefore has to outlive the storage.
        storage->OnJobLoaded()
            .Subscribe([&loaded](const JobEventArgs<LogEntry>& read) { loaded.push_back(read.job); })
            .Detach();
        storage->Init();
        return storage;
    }

    base::Dictionary AwaitRequestBody(std::string_view path) {
        const auto requests = AwaitRequests(1, path);
        return Json::Deserialize(requests.back().body).Get<base::Dictionary>();
    }
};

TEST_F(LogServiceTest, QueuesUntilSignInAndThenSendsOneBatchWhoseEntriesSucceedOrFailAlone) {
    const auto service = MakeService();
    // Nobody is signed in, so Result() can be read straight away: queuing finishes the task
    // without a reply. These 256 entries fill the queue exactly.
    for (int i = 0; i < 256; ++i) ASSERT_TRUE(service->Log("info", {{"n", std::to_string(i)}}).Result().IsSuccessful());
    EXPECT_EQ(MessageOf(service->Log("info", {{"n", "late"}}).Result()), "Too many log entries are queued");
    EXPECT_EQ(MessageOf(service->Log({LogEntry("info", {{"n", "late"}})}, {}).Result()),
              "Too many log entries are queued");
    // Metrics are counted apart from log entries, so this one is still accepted although the log
    // queue is full. With it queued, the 256 below would make 257, and that call is refused.
    EXPECT_TRUE(service->LogPerformance(std::make_shared<PerformanceMetricComplete>()).Result().IsSuccessful());
    const std::vector<MetricPtr> tooMany(256, std::make_shared<PerformanceMetricComplete>());
    EXPECT_EQ(MessageOf(service->LogPerformance(tooMany).Result()), "Too many performance metrics are queued");
    EXPECT_TRUE(server.Requests().empty());

    std::vector<LogBatchResult> received;
    // Queued calls have already reported success, so the backend's verdict on each entry arrives
    // through this event. It is subscribed before SignIn, which sets off the sending.
    const auto subscription = service->QueuedLogResultsReceived().Subscribe(
        [&](const LogBatchResult& result) { received.push_back(result); });
    server.Enqueue("levels",
                   {.body = R"({"data":[{"status_code":0},{"status_code":5,"error_data":{"message":"m"}}]})"});
    server.Enqueue("metrics", {.body = R"({"data":[{"status_code":0}]})"});
    SignIn();

    const base::Dictionary body = AwaitRequestBody("log/v1/app/5000123/levels");
    const base::List& data = body.At("data").Get<base::List>();
    ASSERT_EQ(data.size(), 256u);
    // Element 7 carries n = 7, so the order of the calls is kept, and the level is added behind
    // the entry's own members.
    EXPECT_EQ(Json::Serialize(data[7]), R"({"n":"7","level":"info"})");
    AwaitRequests(1, "perf/sn/47/client/");
    ASSERT_TRUE(PumpUntil([&] { return received.size() == 2; }));
    // The log and the metric reply may arrive in either order; the one with two entry results is
    // the answer to the log batch.
    const auto& entries = received[0].EntryResults().size() == 2 ? received[0] : received[1];
    EXPECT_TRUE(entries.EntrySucceeded(0));
    EXPECT_EQ(MessageOf(entries.EntryResults()[1]),
              "Error: [ Category = <none>, Code = 0, Details = <none>, Message = m ]");
    // 256 entries were sent but the reply lists two, so index 255 lies beyond it; that counts as
    // not succeeded instead of being out of range.
    EXPECT_FALSE(entries.EntrySucceeded(255));
}

TEST_F(LogServiceTest, SignedInItPostsEachCallAndTellsTheBackendsError) {
    SignIn();
    const auto service = MakeService();
    server.Enqueue("level/error", {.body = R"({"status":0})"});
    EXPECT_TRUE(Await(service->Log("error", {{"message", "boom"}})).IsSuccessful());
    // In a single post the level is part of the path and the body is the bare entry, whereas a
    // batch writes the level into each element.
    EXPECT_EQ(server.Requests("level/error").at(0).body, R"({"message":"boom"})");

    // An HTTP failure whose body has readable error data passes that on; the 503 further down has
    // no body and yields a general message.
    server.Enqueue("level/warn",
                   {.status = 400, .body = R"({"error_data":{"category":"c","code":7,"message":"bad"}})"});
    EXPECT_EQ(MessageOf(Await(service->Log("warn", {{"message", "hm"}}))),
              "Error: [ Category = c, Code = 7, Details = <none>, Message = bad ]");
    server.Enqueue("level/info", {.status = 503});
    EXPECT_EQ(MessageOf(Await(service->Log("info", {{"message", "hm"}}))), "Internal error.");

    const auto metric = std::make_shared<PerformanceMetricLevel>();
    metric->levelId = "3";
    server.Enqueue("metric/level", {.body = "{}"});
    EXPECT_TRUE(Await(service->LogPerformance(metric)).IsSuccessful());
    const std::string path = base::Format("/log/v1/app/5000123/perf/sn/47/client/{0}/metric/level",
                                          static_cast<int>(DeviceInfo::GetClientId()));
    EXPECT_EQ(server.Requests("metric/level").at(0).path, path);
    EXPECT_THAT(server.Requests("metric/level").at(0).body, HasSubstr(R"("levelId":"3")"));

    const auto stutter = std::make_shared<PerformanceMetricStutterLevel>();
    stutter->stutterRate = "0.5";
    server.Enqueue("/metrics",
                   {.body = R"({"data":[{"status_code":0},{"status_code":5,"error_data":{"message":"late"}}]})"});
    const LogBatchResult batch = Await(service->LogPerformance(std::vector<MetricPtr>{metric, stutter}));
    EXPECT_TRUE(batch.EntrySucceeded(0));
    EXPECT_FALSE(batch.EntrySucceeded(1));
    const base::Dictionary body = AwaitRequestBody("/metrics");
    const base::List& data = body.At("data").Get<base::List>();
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0].Get<base::Dictionary>().At("levelId"), "3");
    EXPECT_EQ(data[1].Get<base::Dictionary>().At("stutterRate"), "0.5");
    EXPECT_EQ(data[1].Get<base::Dictionary>().At("metric"), "stutter_level");
}

TEST_F(LogServiceTest, AReplyOfAnotherShapeFaultsTheCall) {
    SignIn();
    const auto service = MakeService();
    // Each body is valid JSON that breaks the expected batch shape in one place. The task faults
    // instead of giving a result, since no verdict per entry can be read.
    const std::pair<test::HttpReply, const char*> batchReplies[] = {
        {{.body = R"({"status":0})"}, "no data"},
        {{.body = R"({"data":{"status_code":0}})"}, "data that is no list"},
        {{.body = R"({"data":[1]})"}, "an element that is no object"},
        {{.body = R"({"data":[{"error_data":{}}]})"}, "an element without status"},
    };
    for (const auto& [reply, label] : batchReplies) {
        server.Enqueue("levels", reply);
        const auto sent = service->Log({LogEntry("info", {{"n", "1"}})}, {});
        ASSERT_TRUE(PumpUntil([&] { return sent.IsDone(); })) << label;
        EXPECT_TRUE(sent.IsFaulted()) << label;
    }
    server.Enqueue("level/warn", {.status = 400, .body = R"({"error_data":"refused"})"});
    const auto single = service->Log("warn", {{"n", "2"}});
    ASSERT_TRUE(PumpUntil([&] { return single.IsDone(); }));
    EXPECT_TRUE(single.IsFaulted()) << "error data that is no object";
}

TEST_F(LogServiceTest, AQueuedBatchWhoseReplyCannotBeReadKeepsItsEntriesInTheirFileAndRaisesNoResult) {
    std::vector<LogEntry> loaded;
    const auto queue = OpenQueue(loaded);
    const auto service = MakeService(queue);
    service->Log("info", {{"n", "1"}});
    bool received = false;
    const auto subscription = service->QueuedLogResultsReceived().Subscribe([&](const auto&) { received = true; });
    server.Enqueue("levels", {.body = R"({"status":0})"});
    SignIn();
    // No result event will come to wait for, so the logged problem marks the moment the reply was
    // handled. The extra Step gives an event raised late a chance to show up.
    ASSERT_TRUE(PumpUntil([&] { return !Problems().empty(); }));
    Step();
    // Disposal finishes outstanding file work, so the folder can be read without racing it.
    queue->Dispose();

    EXPECT_FALSE(received);
    EXPECT_THAT(Problems(), testing::ElementsAre(HasSubstr("The reply has no member"))) << "the fault, unread";
    std::string left;
    for (const auto& path : base::ListFiles(DataPath("queuedCalls"))) left += base::ReadFile(path);
    EXPECT_EQ(left, LogEntry("info", {{"n", "1"}}).SerializeData() + "\n");
}

TEST_F(LogServiceTest, TellsOfEachPostBeforeItGoesAndTheBatchedServiceTellsOfItsInnersAsItsOwn) {
    SignIn();
    const auto service = MakeService();
    server.Always("", {.body = R"({"status":0,"data":[{"status_code":0}]})"});
    std::vector<std::string> begun;
    std::vector<base::Task<Result<>>> singleTasks;
    std::vector<base::Task<LogBatchResult>> batchTasks;
    const auto note = [&](const auto& call, auto& tasks) {
        // Recording the server's request count at the moment of the event proves the order: "after
        // 0" means that the first post had not yet gone out.
        begun.push_back(std::string(call.methodName) + " after " + std::to_string(server.Requests().size()));
        tasks.push_back(call.logTask);
    };
    const base::Subscription subscriptions[] = {
        service->BeginLog().Subscribe([&](const auto& call) { note(call, singleTasks); }),
        service->BeginLogBatch().Subscribe([&](const auto& call) { note(call, batchTasks); }),
    };

    const auto single = service->Log("info", {{"n", "1"}});
    Await(single);
    const auto metric = service->LogPerformance(std::make_shared<PerformanceMetricLobby>());
    Await(metric);
    const auto entries = service->Log({LogEntry("info", {{"n", "2"}})}, {});
    Await(entries);
    const auto metrics = service->LogPerformance(std::vector<MetricPtr>{std::make_shared<PerformanceMetricLobby>()});
    Await(metrics);
    EXPECT_EQ(begun, (std::vector<std::string>{
                         "LogService.Log(level, entry) after 0", "LogService.LogPerformance(metric) after 1",
                         "LogService.Log(entries) after 2", "LogService.LogPerformance(metrics) after 3"}));
    EXPECT_EQ(singleTasks, (std::vector{single, metric}));
    EXPECT_EQ(batchTasks, (std::vector{entries, metrics}));

    begun.clear();
    // Built over the same service, whose listeners are still subscribed, so one flush is reported
    // twice: first by the inner service with four requests behind it, then by the wrapper.
    const auto batched = BatchedLogService::Create({.service = service, .heartBeat = Get<IHeartBeat>()});
    const auto again = batched->BeginLogBatch().Subscribe([&](const auto& call) {
        begun.push_back("again " + std::string(call.methodName));
        // The inner listener ran first and has already added its task, so back() is the task of
        // this same batch.
        EXPECT_EQ(call.logTask, batchTasks.back());
    });
    batched->Log("info", {{"n", "3"}});
    batched->Flush();
    AwaitRequests(5);
    EXPECT_EQ(begun, (std::vector<std::string>{"LogService.Log(entries) after 4", "again LogService.Log(entries)"}));
}

TEST_F(LogServiceTest, WithItsQueuesDisabledItPostsBeforeSignIn) {
    const auto service = MakeService();
    // There is no SignIn here: with queues disabled the call goes straight to the server and its
    // task waits for the reply.
    service->SetQueuesDisabled(true);
    server.Enqueue("level/info", {.body = R"({"status":0})"});
    EXPECT_TRUE(Await(service->Log("info", {{"message", "early"}})).IsSuccessful());
    EXPECT_EQ(server.Requests("level/info").at(0).body, R"({"message":"early"})");
}

TEST_F(LogServiceTest, AHandBuiltPackageBacksEntriesUpOnlyWithADispatcherPreferencesAndAFolder) {
    const auto common = Get<ServicesCommonPackageBase>();
    const auto heartBeat = Get<IHeartBeat>();
    const auto dispatcher = Get<ThreadDispatcherBase>();
    const auto prefs = Get<PreferencesBase>();

    // The dispatcher is null, so the package works but saves nothing: the entry is accepted, and
    // no folder appears even after disposal.
    LogPackage unsaved(common, heartBeat, nullptr, prefs, DataPath("unsaved"));
    EXPECT_THAT(Problems(), testing::ElementsAre(HasSubstr("Consider creating LogServicePackage")));
    EXPECT_EQ(*unsaved.LogBatcherSettings(), BatcherSettings());
    EXPECT_TRUE(unsaved.Service()->Log("info", {{"n", "1"}}).Result().IsSuccessful());
    unsaved.Dispose();
    EXPECT_FALSE(unsaved.Service());
    EXPECT_FALSE(base::FolderExists(DataPath("unsaved")));

    LogPackage saved(common, heartBeat, dispatcher, prefs, DataPath("saved"));
    saved.Service()->Log("warn", {{"n", "2"}});
    saved.Dispose();
    std::string stored;
    for (const auto& path : base::ListFiles(DataPath("saved/logCalls"))) stored += base::ReadFile(path);
    EXPECT_EQ(stored, LogEntry("warn", {{"n", "2"}}).SerializeData() + "\n");

    ClearLog();
    LogPackage unusable(nullptr, heartBeat, dispatcher, prefs, DataPath("saved"));
    EXPECT_FALSE(unusable.Service());
    EXPECT_THAT(Problems(), testing::Contains(HasSubstr("servicesCommon")));
}

TEST_F(LogServiceTest, QueuedEntriesLeaveTheirFileOnlyOnceTheyWereDelivered) {
    // Both rounds get the same body, so the HTTP status alone decides: after 500 the two lines
    // stay, after 200 none is left.
    for (const auto& [status, linesLeft] : {std::pair{500, 2}, {200, 0}}) {
        std::vector<LogEntry> loaded;
        const auto queue = OpenQueue(loaded);
        const auto service = MakeService(queue);
        service->Log("info", {{"n", "1"}});
        service->Log({LogEntry("warn", {{"n", "2"}})}, {});
        bool received = false;
        const auto subscription = service->QueuedLogResultsReceived().Subscribe([&](const auto&) { received = true; });
        server.Enqueue("levels", {.status = status, .body = R"({"data":[{"status_code":0},{"status_code":0}]})"});
        SignIn();
        ASSERT_TRUE(PumpUntil([&] { return received; })) << status;
        queue->Dispose();
        // Ends the session so that the next round's calls are queued again instead of posted.
        Client().SetSession(nullptr);

        std::string left;
        if (base::FolderExists(DataPath("queuedCalls")))
            for (const auto& path : base::ListFiles(DataPath("queuedCalls"))) left += base::ReadFile(path);
        EXPECT_EQ(std::ranges::count(left, '\n'), linesLeft) << status;
        if (linesLeft > 0) {
            EXPECT_THAT(left, HasSubstr(LogEntry("warn", {{"n", "2"}}).SerializeData()));
            // Otherwise the second round would find these two lines in addition to its own.
            base::DeleteFolderAndContents(DataPath("queuedCalls"));
        }
    }
}

TEST_F(LogServiceTest, TheModuleRoutesTheKitsErrorsToTheBackendWhileTheContainerLives) {
    // The rules are reached through a global, so the checks compare with the count found at the
    // start instead of a fixed number.
    const std::size_t rulesBefore = Config::Current()->LogConfigs().size();
    auto builder = MakeBuilder();
    builder.Register<QdkDependencyServicesLog>();
    LogSettings::Builder settings;
    settings.splunkLoggingEnabled = true;
    builder.Set<LogSettings>(std::make_shared<LogSettings>(settings.Build()));
    Build(builder);
    EXPECT_EQ(Get<LogPackageBase>()->Service(), Get<LogServiceBase>());
    EXPECT_EQ(Config::Current()->LogConfigs().size(), rulesBefore + 1);
    // Resolving the appender makes sure that it exists before the error is logged.
    Get<LogServiceAppender>();

    SignIn();
    Qorva::Log<ServiceClientBase>::Error("Something broke");
    Get<BatchedLogService>()->Flush();
    const base::Dictionary body = AwaitRequestBody("levels");
    EXPECT_THAT(Json::Serialize(body.At("data")), HasSubstr("Something broke"));
    EXPECT_TRUE(body.At("modifiers").Get<base::Dictionary>().Find("DeviceOS"));

    // Tearing down the container has to take the added rule away again, since the configuration
    // outlives it.
    DisposeContainer();
    EXPECT_EQ(Config::Current()->LogConfigs().size(), rulesBefore);
}

}  // namespace
}  // namespace Qorva::RemoteLog
