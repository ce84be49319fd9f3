/*
 * Follows log entries through the batching service across several runs of the app: accepted, sent
 * in a batch, answered, retried or dropped, and read back from storage by the next run. A fake
 * inner service holds each batch until the test answers it, so the test decides when and how
 * sending ends. Launch builds a complete set of objects and Relaunch replaces it; what passes from
 * one run to the next is in the files under DataPath(). File work runs on the thread pool and its
 * results reach the service in a Step, so waiting and stepping have to alternate.
 */
#include "base/tasks/ThreadPool.h"
#include "kit/foundation/dispatch/EngineThreadDispatcher.h"
#include "kit/foundation/preferences/EnginePreferences.h"
#include "kit/services/common/storage/FileJobStorage.h"
#include "kit/services/log/BatchedLogService.h"
#include "kit/services/log/metrics/PerformanceMetrics.h"
#include "tests/kit/services/log/FakeLogService.h"
#include "tests/support/AppTest.h"

namespace Qorva::RemoteLog {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

LogEntry Entry(const std::string& message) {
    return {"info", {{"message", message}}};
}

class BatchedLogServiceTest : public test::AppTest {
protected:
    BatchedLogServiceTest() { Launch(); }

    /// Reads back what the last run left.
    void Launch() {
        dispatcher = std::make_shared<EngineThreadDispatcher>();
        // With one retry allowed, a batch is sent at most twice in a run: the second failure drops
        // it.
        const auto settings = std::make_shared<BatcherSettings>(BatcherSettings{.maxRetries = 1});
        // Folder and names stay the same in each launch; that is how a run finds the entries of
        // the one before.
        const auto storage = std::make_shared<FileJobStorage<LogEntry>>(
            FileJobStorageSettings{dispatcher, DataPath(), "logs", "Log", settings},
            std::make_shared<LogJobSerializer>());
        // A new fake for each run, so calls counts from zero after a Relaunch.
        inner = std::make_shared<FakeLogService>();
        service = BatchedLogService::Create({inner, dispatcher->GenerateHeartBeat(), settings, settings, storage,
                                             nullptr, std::make_shared<EnginePreferences>()});
        // The first wait lets the stored entries be read, the step hands them to the service on
        // the main thread, and the second wait finishes the file work which that step started.
        base::ThreadPool::Shared().WaitUntilIdle();
        Step();
        base::ThreadPool::Shared().WaitUntilIdle();
    }

    void Relaunch() {
        // The old service has to be finished before a new one opens the same files.
        service->Dispose();
        Restart();
        Launch();
    }

    // Needs entries to be waiting. If the flush sends nothing, back() is an older call that
    // already has its answer, or does not exist.
    void FlushAndAnswer(LogBatchResult result) {
        service->Flush();
        inner->calls.back().reply.TrySetResult(std::move(result));
    }

    std::shared_ptr<EngineThreadDispatcher> dispatcher;
    std::shared_ptr<FakeLogService> inner;
    std::shared_ptr<BatchedLogService> service;
};

TEST_F(BatchedLogServiceTest, EntriesThatTheBackendRefusedOrPassedOverAreSentInTheNextRun) {
    // This result is ready before anything is sent: it tells that the entries were accepted, not
    // that they were delivered.
    EXPECT_EQ(service->Log({Entry("taken"), Entry("refused, twice")}, {{"a", "1"}}).Result().EntryResults().size(), 2u);
    service->Log({Entry("unanswered")}, {{"a", "2"}, {"b", "3"}});
    // Two results answer three entries: the first was taken, the second refused, and the third has
    // no result and counts as not delivered.
    FlushAndAnswer(LogBatchResult({Result<>::Success(), Result<>::Error(5)}));
    service->Flush();
    ASSERT_EQ(inner->calls.size(), 1u);
    // Both calls share one batch, and where their modifiers clash the later value wins: a is "2".
    EXPECT_EQ(inner->calls[0].modifiers, (LogFields{{"a", "2"}, {"b", "3"}}));

    Relaunch();
    EXPECT_THAT(inner->calls.at(0).entries, ElementsAre(Entry("refused, twice"), Entry("unanswered")));
    // Modifiers do not come back with entries that were sent and refused, unlike those still
    // waiting at disposal.
    EXPECT_THAT(inner->calls.at(0).modifiers, IsEmpty());
    inner->calls[0].reply.TrySetResult(LogBatchResult::AllSucceeded(2));

    Relaunch();
    EXPECT_THAT(inner->calls, IsEmpty());
    EXPECT_THAT(Problems(), IsEmpty());
}

TEST_F(BatchedLogServiceTest, AFailedBatchIsRetriedThenDroppedAndComesBackOnceInTheNextRun) {
    std::vector<LogEntryDroppedCause> drops;
    const auto watching = service->OnCallDropped().Subscribe([&](const auto& drop) { drops.push_back(drop.cause); });
    service->Log("info", {{"message", "stubborn"}});
    FlushAndAnswer(LogBatchResult("down"));
    FlushAndAnswer(LogBatchResult("down"));
    EXPECT_EQ(inner->calls.size(), 2u);
    // Dropping ends the attempts of this run only; the stored copy survives and is sent again
    // after the relaunch.
    EXPECT_THAT(drops, ElementsAre(LogEntryDroppedCause::MaxRetriesReached));

    Relaunch();
    EXPECT_THAT(inner->calls.at(0).entries, ElementsAre(Entry("stubborn")));
}

TEST_F(BatchedLogServiceTest, ABatchWhoseReplyCouldNotBeReadIsDroppedForGood) {
    service->Log("info", {{"message", "unreadable reply"}});
    service->Flush();
    // The task itself fails here, which is not the same as a result that reports an error: the
    // entries are neither retried nor kept for the next run.
    inner->calls.back().reply.TrySetError(base::MakeError<base::InvalidCastException>("no data"));
    service->Flush();
    EXPECT_EQ(inner->calls.size(), 1u) << "not retried";

    Relaunch();
    EXPECT_THAT(inner->calls, IsEmpty());
    EXPECT_THAT(Problems(), IsEmpty());
}

TEST_F(BatchedLogServiceTest, WhatIsInFlightOrWaitingAtDisposalComesBackWithItsModifiers) {
    service->Log({Entry("in flight")}, {});
    Step();
    // Paused before the second entry is logged, so that it is still waiting at disposal however
    // much time passes.
    service->PauseBatchers();
    service->Log({Entry("waiting")}, {{"DeviceOS", "Linux"}});
    StepFor(std::chrono::seconds(6));
    service->Dispose();
    ASSERT_EQ(inner->calls.size(), 1u);
    // The answer arrives after disposal, and must neither be reported as a problem nor cost the
    // stored entry.
    inner->calls[0].reply.TrySetCanceled();
    EXPECT_TRUE(inner->IsDisposed());
    EXPECT_THAT(Problems(), IsEmpty());
    // One message names all the failed preconditions together, instead of stopping at the first.
    EXPECT_THAT(service->Log("", {}).Result().GetErrorInfo()->Message(),
                AllOf(HasSubstr("disposed;"), HasSubstr("(level);"), EndsWith("entry.Count > 0")));

    Relaunch();
    EXPECT_THAT(inner->calls.at(0).entries, ElementsAre(Entry("in flight"), Entry("waiting")));
    EXPECT_EQ(inner->calls.at(0).modifiers, (LogFields{{"DeviceOS", "Linux"}}));
}

TEST_F(BatchedLogServiceTest, WithoutItsServiceAndHeartBeatItNamesBothAndRefusesEveryCall) {
    // Removes the lines of the fixture's own launch, so Problems() holds just what Create reports.
    ClearLog();
    const auto unusable = BatchedLogService::Create({});
    EXPECT_THAT(Problems(), ElementsAre(EndsWith(" service"), EndsWith(" heartBeat")));
    EXPECT_FALSE(unusable->Log("info", {{"message", "lost"}}).Result().IsSuccessful());
}

TEST_F(BatchedLogServiceTest, AnEntryThatFindsTheDiskFullIsReported) {
    std::vector<std::optional<LogEntry>> refused;
    const auto watching =
        service->OnInsufficientFileStorage().Subscribe([&](const auto& entry) { refused.push_back(entry); });
    // Only writes fail; the default std::errc lets the other file operations go on as usual.
    base::InjectFileFaults([](base::FileOperation operation, const std::string&) {
        return operation == base::FileOperation::Write ? std::errc::no_space_on_device : std::errc();
    });
    service->Log("info", {{"message", "no room"}});
    base::ThreadPool::Shared().WaitUntilIdle();
    Step();  // The storage reports on the main thread.
    EXPECT_THAT(refused, ElementsAre(Entry("no room")));
}

TEST_F(BatchedLogServiceTest, MetricsAreRetriedOnlyWhenTheWholeBatchFailed) {
    service->LogPerformance({std::make_shared<PerformanceMetricLobby>(), std::make_shared<PerformanceMetricLevelUp>()});
    FlushAndAnswer(LogBatchResult("down"));
    // The retry carries both metrics but gets one result. The level-up has none, and is dropped
    // and reported instead of being sent again.
    FlushAndAnswer(LogBatchResult::AllSucceeded(1));
    service->LogPerformance(std::make_shared<PerformanceMetricLobby>());
    service->Flush();
    inner->calls.back().reply.TrySetError(base::MakeError("broken"));
    service->Flush();

    // The first try, its retry and the later lobby metric. The last flush finds nothing to send,
    // because a failed task is not retried.
    EXPECT_EQ(inner->calls.size(), 3u);
    EXPECT_THAT(Problems(), ElementsAre(HasSubstr("Message=down"), EndsWith("dropped.  level_up"),
                                        HasSubstr("Dropping log messages."), HasSubstr("broken")));
}

}  // namespace
}  // namespace Qorva::RemoteLog
