/*
 * Checks the two-way link between analytics and the remote log service, using a service that keeps
 * metrics instead of posting them. In one direction, performance samples, load times, crashes and
 * telemetry pass through the adapter and arrive at the service as metrics. In the other, the
 * service announces its own calls, and analytics measures them as code flows once their tasks end.
 * Performance and telemetry samples are gathered first and reported when a later sample arrives,
 * so the tests move the clock on by a minute between two samples.
 */
#include <thread>

#include "kit/metrics/analytics/LogServiceAdapter.h"
#include "kit/services/log/BatchedLogService.h"
#include "tests/kit/metrics/analytics/AnalyticsTest.h"

namespace Qorva::Analytics {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Takes every metric at once, and announces its calls when told to.
class RecordingLogService final : public RemoteLog::LogServiceBase {
public:
    // Plain entries are answered with success and dropped, since the tests look at metrics alone.
    base::Task<Result<>> Log(const std::string&, RemoteLog::LogFields) override {
        return base::CompletedTask(Result<>());
    }
    base::Task<RemoteLog::LogBatchResult> Log(std::vector<RemoteLog::LogEntry>, const RemoteLog::LogFields&) override {
        return base::CompletedTask(RemoteLog::LogBatchResult());
    }
    base::Task<Result<>> LogPerformance(RemoteLog::MetricPtr metric) override {
        // A single metric is kept as a batch of one, so the list has one entry for each call,
        // whichever overload was used.
        batches.push_back({std::move(metric)});
        return base::CompletedTask(Result<>());
    }
    base::Task<RemoteLog::LogBatchResult> LogPerformance(std::vector<RemoteLog::MetricPtr> metrics) override {
        batches.push_back(std::move(metrics));
        return base::CompletedTask(RemoteLog::LogBatchResult());
    }
    /// As when a post begins; the caller ends the task.
    void Announce(std::string_view methodName, const base::Task<Result<>>& post) const {
        RaiseBeginLog(RemoteLog::LogEventArgs<Result<>>{post, std::string(methodName)});
    }

    /// "metric category" of each metric of each call.
    std::vector<std::vector<std::string>> Described() const {
        // The nesting keeps the calls apart, so a test can tell six metrics in one call from six
        // calls.
        std::vector<std::vector<std::string>> described;
        for (const auto& batch : batches) {
            auto& metrics = described.emplace_back();
            for (const auto& metric : batch) {
                const base::Dictionary json = metric->ToJson();
                const base::Value* category = json.Find("category");
                // A metric without a category shows "-", so its absence is visible in a
                // comparison.
                metrics.push_back(metric->Metric() + " " + (category ? category->ToString() : "-"));
            }
        }
        return described;
    }

    std::vector<std::vector<RemoteLog::MetricPtr>> batches;
};

// The keys come in the order of the JSON, so comparing them also checks the order of the fields.
std::vector<std::string> KeysOf(const RemoteLog::IPerformanceMetric& metric) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : metric.ToJson()) keys.push_back(key);
    return keys;
}

class AnalyticsLogServiceTest : public AnalyticsTest {
protected:
    AnalyticsLogServiceTest() {
        // The log module's own service is replaced by one that records.
        BuildAnalytics({}, [this](Qdk::Builder& builder) {
            builder.Register<QdkDependencyMetricsAnalyticsServicesLog>();
            builder.Set<RemoteLog::LogServiceBase>(logService);
        });
        Lifecycle().Start();
    }

    // Initialized before the constructor body runs, so the builder callback there can already hand
    // it over.
    std::shared_ptr<RecordingLogService> logService = std::make_shared<RecordingLogService>();
};

TEST_F(AnalyticsLogServiceTest, SendsPerformanceLoadTimesAndCrashesAsMetrics) {
    const auto adapter =
        std::dynamic_pointer_cast<Adapters::QdkLogServiceAdapter>(Get<AnalyticsSettings>()->logServiceFacade);
    ASSERT_TRUE(adapter);
    EXPECT_EQ(adapter->BatchLimit(), 500);

    // The first frame time is only gathered. The one a minute later sets off the report, whose six
    // figures arrive as one batch.
    Analytics()->DoTrackFrameTime(20);
    Clock().Advance(std::chrono::seconds(60));
    Analytics()->DoTrackFrameTime(20);
    // Load time and crash are not gathered: each arrives at once as a call with one metric.
    Analytics()->OnStartInteractive();
    Analytics()->OnCrash("out of memory");
    EXPECT_THAT(logService->Described(),
                ElementsAre(ElementsAre("analytics_performance fps_average", "analytics_performance fps_p50",
                                        "analytics_performance fps_p90", "analytics_performance fps_p95",
                                        "analytics_performance fps_p99", "analytics_performance fps_p100"),
                            ElementsAre("analytics_load_time cold_boot"), ElementsAre("analytics_crash crash")));
    EXPECT_THAT(KeysOf(*logService->batches.back().at(0)),
                ElementsAre("category", "gamePhase", "appVersion", "memUsageMB", "sessionId", "deviceModel", "clientId",
                            "deviceMemoryMB", "carrierName", "crashInfo", "sessionDuration"));
    // Both samples are 20, so the average is 20 too.
    EXPECT_EQ(logService->batches[0][0]->ToJson().Find("frameTime")->ToString(), "20");
    // With a log service in place, performance goes there, and the track service sees just the
    // calls of the start.
    EXPECT_THAT(TakeCalls(), ElementsAre("count session=1 started/cold_start", "visit")) << "no performance counts";
}

TEST_F(AnalyticsLogServiceTest, MeasuresTheLogServicesOwnCalls) {
    std::vector<CodeFlowEventArgs> flows;
    auto token = Get<AnalyticsHooks>()->Event<CodeFlowEventArgs>().Subscribe(
        [&](const CodeFlowEventArgs& args) { flows.push_back(args); });
    // The task is held open so that the flow can be looked at both before and after the post ends.
    base::TaskCompletionSource<Result<>> post;
    logService->Announce("LogService.LogPerformance(metric)", post.GetTask());
    EXPECT_TRUE(flows.empty());
    // A failed post is measured as well. The error text does not become the flow's info, which
    // reads "unknown".
    post.TrySetResult(Result<>::Error(nullptr, "offline"));
    ASSERT_EQ(flows.size(), 1u);
    EXPECT_EQ(flows[0].codeFlowName, "LogService.LogPerformance(metric)");
    EXPECT_EQ(flows[0].codeFlowInfo, "unknown");
}

TEST_F(AnalyticsLogServiceTest, ALogCallRaisedOnTheAdapterReachesItsHandlersAndTheirErrorsTheCaller) {
    const auto adapter = Get<AnalyticsSettings>()->logServiceFacade;
    std::vector<std::string> flows;
    auto token = Get<AnalyticsHooks>()->Event<CodeFlowEventArgs>().Subscribe(
        [&](const CodeFlowEventArgs& args) { flows.push_back(args.codeFlowName); });
    base::TaskCompletionSource<RemoteLog::LogBatchResult> post;
    // Raised on the adapter itself rather than the service, to show that analytics listens to the
    // adapter.
    adapter->RaiseBeginLogBatch({post.GetTask(), "LogService.Log(entries)"});
    post.TrySetResult(RemoteLog::LogBatchResult());
    EXPECT_THAT(flows, ElementsAre("LogService.Log(entries)"));

    bool later = false;
    auto throwing = adapter->BeginLog().Subscribe(
        [](const RemoteLog::LogEventArgs<Result<>>&) { throw base::InvalidOperationException("refused"); });
    // Subscribed after the throwing handler, so a flag that stays false shows that the exception
    // ends the round and is not caught for each handler.
    auto after = adapter->BeginLog().Subscribe([&](const RemoteLog::LogEventArgs<Result<>>&) { later = true; });
    EXPECT_THROW(adapter->RaiseBeginLog({base::CompletedTask(Result<>()), "LogService.Log(level, entry)"}),
                 base::InvalidOperationException);
    EXPECT_FALSE(later);
}

TEST_F(AnalyticsLogServiceTest, TheTelemetryReportsItsEventsAndFlowsAsMetricsOfSinglePrecision) {
    const auto telemetry = Get<AnalyticsPackageBase>()->AnalyticsTelemetry();
    // 1000 ticks of 100 nanoseconds are 0.1 milliseconds, a value that a binary float cannot hold
    // exactly.
    const base::TimeSpan tenthOfAMillisecond(1000);
    const auto fail = [&] { telemetry->EndCodeFlowWithFailure(telemetry->BeginCodeFlow("save", "slot"), "disk"); };
    telemetry->OnRecordedEvent("load", tenthOfAMillisecond);
    fail();
    // The calls before this open the buckets; the same calls after it close and report them.
    Clock().Advance(std::chrono::seconds(60));
    telemetry->OnRecordedEvent("load", tenthOfAMillisecond);
    fail();
    std::vector<std::string> categories;
    // Cuts off the metric's name up to the blank, leaving the category.
    for (const auto& metrics : logService->Described())
        for (const auto& metric : metrics) categories.push_back(metric.substr(metric.find(' ') + 1));
    EXPECT_THAT(categories, ElementsAre("event_load_average", "event_load_p50", "event_load_p90", "event_load_p95",
                                        "event_load_p99", "event_load_p100", "codeFlow_save_Failure_disk"));
    // A bucket's total is a 32-bit float: the mean of two tenths is the float nearest a tenth.
    EXPECT_EQ(logService->batches.at(0).at(1)->ToJson().Find("frameTime")->ToString(),
              base::ToText(static_cast<double>(0.1f)));
    // No time passes inside a flow, so this 2 is the number of failed saves and not a duration.
    EXPECT_EQ(logService->batches.at(1).at(0)->ToJson().Find("frameTime")->ToString(), "2");
    // The step given when the flow began is added to the game phase after a hyphen.
    EXPECT_EQ(logService->batches.at(1).at(0)->ToJson().Find("gamePhase")->ToString(), "InGame-slot");
}

TEST_F(AnalyticsLogServiceTest, MeasuresACallOfAnotherThreadOnTheMainThreadSoThatNoTwoThreadsChangeTheTelemetry) {
    std::vector<std::thread::id> measuredOn;
    // The "tap" flows below raise the same hook, so the name's prefix picks out the calls of the
    // log service.
    auto token = Get<AnalyticsHooks>()->Event<CodeFlowEventArgs>().Subscribe([&](const CodeFlowEventArgs& args) {
        if (args.codeFlowName.starts_with("LogService.")) measuredOn.push_back(std::this_thread::get_id());
    });
    const auto telemetry = Get<AnalyticsPackageBase>()->AnalyticsTelemetry();
    // The main thread goes on using the telemetry while the call begins and ends elsewhere.
    std::thread caller([&] {
        // The call both begins and ends on this thread, so the main thread has no part in it until
        // the step below.
        const base::TaskCompletionSource<Result<>> post;
        logService->Announce("LogService.Log(level, entry)", post.GetTask());
        post.TrySetResult(Result<>());
    });
    for (int i = 0; i < 50; ++i) telemetry->EndCodeFlowWithSuccess(telemetry->BeginCodeFlow("tap", {}), "success");
    // Joined before the list is read, so the other thread can no longer touch it. The call has
    // ended by now, yet nothing is measured.
    caller.join();
    EXPECT_TRUE(measuredOn.empty());
    // Runs the work queued for the main thread, and the flow is measured here, once.
    Step();
    EXPECT_THAT(measuredOn, ElementsAre(std::this_thread::get_id()));
}

TEST_F(AnalyticsLogServiceTest, ABatchKeepsItsNewestMetricsAndABadBuilderLosesItsFields) {
    Adapters::QdkLogServiceAdapter adapter(logService, 500);
    Adapters::LogPerformanceBuilder builder;
    builder.gamePhase = "InGame";
    builder.appVersion = "1.0";
    builder.numberOfSamples = 1;
    // From here to EndBatch the metrics are held back and then go out in one call.
    adapter.StartBatch();
    for (int i = 1; i <= 501; ++i) {
        // The number names the metric, so the dropped one can be told. The builder is reused, so
        // the adapter must read its fields at each call; otherwise all the metrics would show the
        // last number.
        builder.category = std::to_string(i);
        adapter.LogPerformance(builder);
    }
    adapter.EndBatch();
    ASSERT_EQ(logService->batches.size(), 1u);
    ASSERT_EQ(logService->batches[0].size(), 500u);
    // With 501 metrics and room for 500, the oldest goes: "1" is missing and the batch begins with
    // "2".
    EXPECT_EQ(logService->Described()[0][0], "analytics_performance 2");
    EXPECT_EQ(std::ranges::count_if(Problems(),
                                    [](const std::string& line) {
                                        return line.find("has reached its batching limit of 500") != std::string::npos;
                                    }),
              1);

    ClearLog();
    // Ending a batch that was not started logs one problem and leaves the adapter usable.
    adapter.EndBatch();
    EXPECT_THAT(Problems(), ElementsAre(HasSubstr("mBatchMode")));
    // An empty category and no samples make the builder invalid. A metric is sent all the same,
    // but with an empty name and no fields.
    builder.category.clear();
    builder.numberOfSamples = 0;
    adapter.LogPerformance(builder);
    // No batch is open, so the metric went out at once and is the last call recorded.
    EXPECT_EQ(logService->batches.back().at(0)->Metric(), "");
    EXPECT_TRUE(KeysOf(*logService->batches.back().at(0)).empty());
}

TEST_F(AnalyticsLogServiceTest, TellsTheServiceOfTheFirstSessionOnlyAndKeepsAGivenFacade) {
    SignIn();
    // The second sign-in must not report an install again.
    SignIn();
    EXPECT_EQ(NewCallsOf<Track::InstallArgs>().size(), 1u);

    // The limit of 7 plays no part; what counts is that registering the log module leaves a facade
    // set in the settings alone, so the same pointer comes back.
    const auto own = std::make_shared<Adapters::QdkLogServiceAdapter>(logService, 7);
    BuildAnalytics([own](AnalyticsSettings::Builder& settings) { settings.logServiceFacade = own; },
                   [this](Qdk::Builder& builder) {
                       builder.Register<QdkDependencyMetricsAnalyticsServicesLog>();
                       builder.Set<RemoteLog::LogServiceBase>(logService);
                   });
    EXPECT_EQ(Get<AnalyticsSettings>()->logServiceFacade, own);
}

TEST_F(AnalyticsLogServiceTest, TheLogServiceRequiresTheAnalyticsLogModule) {
    Qdk::Builder builder = MakeBuilder();
    builder.Register<QdkDependencyMetricsAnalytics>();
    builder.Register<RemoteLog::QdkDependencyServicesLog>();
    // The missing module is found when the container is built, not at the first use of the
    // service.
    try {
        builder.Build();
        // Reached just when Build did not throw, so a silent success fails the test.
        ADD_FAILURE() << "built without the analytics log module";
    } catch (const base::Exception& refusal) {
        EXPECT_THAT(refusal.what(), HasSubstr("requires QdkDependencyMetricsAnalyticsServicesLog"));
    }
    // The analytics log module brings both modules with it.
    Qdk::Builder complete = MakeBuilder();
    complete.Register<QdkDependencyMetricsAnalyticsServicesLog>();
    Build(complete);
    const auto adapter =
        std::dynamic_pointer_cast<Adapters::QdkLogServiceAdapter>(Get<AnalyticsSettings>()->logServiceFacade);
    EXPECT_TRUE(adapter);
    // No recorder is set here, so this is the service that the module registers by itself.
    EXPECT_TRUE(std::dynamic_pointer_cast<RemoteLog::BatchedLogService>(Get<RemoteLog::LogServiceBase>()));
}

}  // namespace
}  // namespace Qorva::Analytics
