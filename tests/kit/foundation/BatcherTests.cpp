#include "base/tasks/ThreadPool.h"
#include "kit/foundation/jobs/Batcher.h"
#include "kit/foundation/timing/HeartBeats.h"
#include "tests/support/AppTest.h"
#include "tests/support/Pinned.h"
#include "tests/support/Resizable.h"

namespace Qorva {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// A batcher follows its heartbeat weakly, so one outside a shared_ptr, or a copy of one, would never tick; its
// constructor's key, though public, cannot be made from braces.
template <typename TBatcher>
concept MadeWithoutCreate = requires(typename TBatcher::Runner run) {
    TBatcher({}, run, nullptr);
};
static_assert(!MadeWithoutCreate<Batcher<char>>);
static_assert(test::Pinned<Batcher<char>>);

/// Jobs are letters, so a batch reads as a word.
class BatcherTest : public test::AppTest {
protected:
    void Create(BatcherSettings settings) {
        const auto run = [this](std::vector<char> jobs, BatchCallback done) {
            sent.emplace_back(jobs.begin(), jobs.end());
            pending.push_back(done);
            if (inRunner) inRunner(done);
        };
        batcher = Batcher<char>::Create(heartBeat, run, std::make_shared<BatcherSettings>(settings));
        drops = batcher->OnJobDropped().Subscribe([this](const JobDroppedEventArgs<char>& drop) {
            dropped.push_back(base::Format("{0} {1}{2}", drop.job, drop.cause, drop.cancelReason));
        });
    }

    void Add(std::string_view letters) { batcher->AddAll({letters.begin(), letters.end()}); }

    void TickAfter(base::TimeSpan wait) {
        Clock().Advance(wait);
        heartBeat->Pump();
    }

    std::shared_ptr<ManualHeartBeat> heartBeat = std::make_shared<ManualHeartBeat>();
    std::shared_ptr<Batcher<char>> batcher;
    base::Subscription drops;
    std::function<void(const BatchCallback&)> inRunner;
    std::vector<std::string> sent;
    std::vector<BatchCallback> pending;
    std::vector<std::string> dropped;
};

TEST_F(BatcherTest, SendsWhenTheIntervalHasPassedOrABatchIsFull) {
    Create({.maxBatchSize = 3});
    Add("a");
    TickAfter(0s);
    Add("b");
    TickAfter(4s);
    EXPECT_THAT(sent, ElementsAre("a"));
    TickAfter(1s);
    Add("cdefghi");
    TickAfter(0s);
    EXPECT_THAT(sent, ElementsAre("a", "b", "cde", "fgh", "i"));
}

TEST_F(BatcherTest, LeftoversKeepTheirPlaceAndRetriesGoToTheEnd) {
    Create({.maxConcurrentBatches = 1, .maxBatchSize = 2});
    inRunner = [this](const BatchCallback&) { Add("x"); };
    Add("abc");
    TickAfter(0s);
    inRunner = [](const BatchCallback& done) { done(); };
    TickAfter(10s);
    EXPECT_THAT(sent, ElementsAre("ab"));

    pending[0](true);
    pending[0](true);
    TickAfter(0s);
    EXPECT_THAT(sent, ElementsAre("ab", "cx", "ab"));
}

TEST_F(BatcherTest, OnlyCountedFailuresUseUpRetriesAndAThrowingRunnerIsOne) {
    Create({.maxConcurrentBatches = 1, .maxRetries = 2});
    Add("a");
    inRunner = [](const BatchCallback& done) { done(BatchRetryType::UncountedRetry); };
    for (int i = 0; i < 5; ++i) TickAfter(5s);
    inRunner = [](const BatchCallback&) { throw base::Exception("broken"); };
    TickAfter(5s);
    inRunner = [](const BatchCallback& done) { done(BatchRetryType::CountedRetry); };
    for (int i = 0; i < 5; ++i) TickAfter(5s);

    EXPECT_EQ(sent.size(), 5u + 3u);
    EXPECT_THAT(dropped, ElementsAre("a MaxRetriesReached"));
}

TEST_F(BatcherTest, APausedBatcherStaysBoundedAndSendsOnlyWhenAsked) {
    Create({.maxQueuedJobs = 3});
    batcher->Pause();
    Add("abcd");
    TickAfter(10s);
    EXPECT_THAT(sent, IsEmpty());
    batcher->SendBatchImmediately();
    EXPECT_THAT(sent, ElementsAre("bcd"));
    EXPECT_THAT(dropped, ElementsAre("a QueueSizeExceeded"));
}

// The batch is read back by position once its handlers are done, so a handler is given no way to add or remove jobs.
static_assert(!test::Resizable<decltype(JobBatchEventArgs<char>::jobs)> &&
              test::Resizable<std::vector<CancelableJob<char>>&>);

TEST_F(BatcherTest, AHandlerMayCancelJobsButNotStartAnotherPass) {
    Create({});
    const auto veto = batcher->OnBeforeBatch().Subscribe([this](const JobBatchEventArgs<char>& batch) {
        for (auto& job : batch.jobs) {
            if (job.job == 'b') job = {'b', true, ": no"};
            if (job.job == 'c') job.job = 'x';  // Not read back: the batch's jobs are its own.
        }
        if (batch.jobs.size() == 1) return;
        Add("b");
        batcher->SendBatchImmediately();
    });
    Add("abc");
    TickAfter(0s);
    EXPECT_EQ(batcher->QueuedJobs(), 1);
    TickAfter(5s);

    EXPECT_THAT(sent, ElementsAre("ac"));
    EXPECT_THAT(dropped, ElementsAre("b Canceled: no", "b Canceled: no"));
    EXPECT_EQ(batcher->TimeOfLastBatch(), Clock().UtcNow());
}

TEST_F(BatcherTest, AFlushFromAnotherThreadDuringAPassIsNotLost) {
    Create({});
    inRunner = [this](const BatchCallback&) {
        if (sent.size() > 1) return;
        std::thread([this] {
            Add("b");
            batcher->SendBatchImmediately();
        }).join();
    };
    Add("a");
    TickAfter(0s);
    EXPECT_THAT(sent, ElementsAre("a", "b"));
}

TEST_F(BatcherTest, KeepsItsHeartbeatAlive) {
    Create({});
    const std::weak_ptr<ManualHeartBeat> given = std::exchange(heartBeat, nullptr);
    EXPECT_FALSE(given.expired());
}

TEST_F(BatcherTest, RefusesSizesBelowOne) {
    for (const BatcherSettings settings : {BatcherSettings{.maxQueuedJobs = 0}, {.maxBatchSize = 0}}) {
        ClearLog();
        Create(settings);
        EXPECT_THAT(Problems(), ElementsAre(HasSubstr("value > 0")));
        Add("a");
        TickAfter(5s);
    }
    EXPECT_THAT(sent, IsEmpty());

    Create({});
    batcher->SetMaxBatchSize(0);
    batcher->SetMaxRetries(0);
    EXPECT_EQ(batcher->MaxBatchSize(), 2000);
    EXPECT_EQ(batcher->MaxRetries(), 0);
}

TEST_F(BatcherTest, ABatchMayCompleteAfterDisposalOrDestruction) {
    Create({.maxBatchSize = 1, .maxRetries = 0});
    Add("ab");
    TickAfter(0s);
    batcher->Dispose();
    pending[0](true);
    EXPECT_FALSE(heartBeat->HeartBeat().HasHandlers());
    batcher.reset();
    pending[1](true);
    EXPECT_THAT(dropped, IsEmpty());
    EXPECT_THAT(Problems(), IsEmpty());
}

TEST_F(BatcherTest, LosesNothingWhenOtherThreadsAddAndComplete) {
    constexpr int kJobsPerThread = 300;
    std::atomic<int> attempts = 0, inFlight = 0, deliveredSum = 0, delivered = 0;
    const auto run = [&](std::vector<int> jobs, BatchCallback done) {
        EXPECT_LE(++inFlight, 3);
        base::ThreadPool::Shared().Post([&, jobs, done] {
            const bool fails = ++attempts % 3 == 0;
            for (const int job : fails ? std::vector<int>() : jobs) {
                deliveredSum += job;
                ++delivered;
            }
            --inFlight;
            done(fails ? BatchRetryType::UncountedRetry : BatchRetryType::None);
        });
    };
    const BatcherSettings settings{.maxConcurrentBatches = 3, .maxBatchSize = 7, .interval = 0s};
    const auto numbers = Batcher<int>::Create(heartBeat, run, std::make_shared<BatcherSettings>(settings));
    const auto addAll = [&] {
        for (int job = 1; job <= kJobsPerThread; ++job) numbers->Add(job);
    };

    const std::jthread first(addAll), second(addAll);
    EXPECT_TRUE(PumpUntil([&] {
        heartBeat->Pump();
        return delivered >= 2 * kJobsPerThread;
    }));
    base::ThreadPool::Shared().WaitUntilIdle();
    EXPECT_EQ(deliveredSum, kJobsPerThread * (kJobsPerThread + 1));
    EXPECT_EQ(numbers->QueuedJobs(), 0);
}

}  // namespace
}  // namespace Qorva
