/*
 * Checks tasks from their source through continuations and coroutines to combinators, timers and
 * the thread pool. The fixture's clock moves when a test advances it, so delays there take no real
 * time; the last test uses the system clock instead. Several tests give a shared pointer to a
 * coroutine or callback and read its use count: back at 1, it shows that the holder has been
 * destroyed.
 */
#include <thread>

#include "base/process/Global.h"
#include "base/tasks/Combinators.h"
#include "base/tasks/ThreadPool.h"
#include "base/time/Timer.h"
#include "base/types/SharedObject.h"
#include "tests/support/AppTest.h"

namespace base {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using Tasks = test::AppTest;

Task<int> PlusOne(Task<int> task) {
    co_return co_await task + 1;
}

// The resource lives in the coroutine's frame, so its use count tells whether the frame still
// exists, and its value tells whether the coroutine got past the wait.
Task<> Hold(Task<> task, std::shared_ptr<int> resource) {
    co_await task;
    ++*resource;
}

TEST_F(Tasks, EndOnceAndRunContinuationsInOrderThenReleaseThem) {
    const TaskCompletionSource<int> source;
    const auto seen = std::make_shared<std::vector<int>>();
    for (const int factor : {1, 10})
        source.GetTask().OnDone([seen, factor](const Task<int>& task) { seen->push_back(task.Result() * factor); });
    // Result() does not wait: on a pending task it throws.
    EXPECT_THROW(source.GetTask().Result(), InvalidOperationException);

    EXPECT_TRUE(source.TrySetResult(4));
    EXPECT_FALSE(source.TrySetResult(5));
    EXPECT_FALSE(source.TrySetCanceled());

    EXPECT_THAT(*seen, ElementsAre(4, 40));
    // Both continuations held a copy of the list. The source still holds the task here, so a count
    // of 1 means the task dropped them after running them.
    EXPECT_EQ(seen.use_count(), 1);
}

TEST_F(Tasks, KnowTheirValueWhenHeldWithoutItsType) {
    const Task<> untyped = CompletedTask(7);
    EXPECT_EQ(untyped.As<int>()->Result(), 7);
    EXPECT_FALSE(untyped.As<bool>());
    EXPECT_FALSE(CompletedTask().As<bool>());
}

TEST_F(Tasks, CoroutinesPassOnValuesFaultsAndCancellation) {
    EXPECT_EQ(PlusOne(CompletedTask(1)).Result(), 2);
    EXPECT_THROW(PlusOne(FaultedTask<int>(MakeError<FormatException>("bad"))).Result(), FormatException);
    EXPECT_TRUE(PlusOne(CanceledTask<int>()).IsCanceled());
    // Settled() has the ended task itself as its result, so a cancellation can be examined without
    // being passed on.
    EXPECT_TRUE(Settled(CanceledTask<int>()).Result().IsCanceled());
}

TEST_F(Tasks, ReportOnlyTheFaultsThatNobodyRead) {
    // The temporary task dies at the end of this statement with its fault unread, which is what
    // causes the report. With no subscriber, it lands among the fixture's problems.
    FaultedTask(MakeError("with no listener"));
    EXPECT_THAT(Problems(), ElementsAre("Exception: with no listener"));

    std::vector<std::string> reported;
    const auto subscription =
        UnobservedTaskFault().Subscribe([&](const std::exception_ptr& error) { reported.push_back(MessageOf(error)); });

    // Error() counts as reading the fault, IsFaulted() does not. What a continuation throws is
    // reported as well, since the task it followed has already succeeded.
    FaultedTask(MakeError("read")).Error();
    FaultedTask(MakeError("unread")).IsFaulted();
    CompletedTask().OnDone([](const Task<>&) { throw Exception("from a continuation"); });

    EXPECT_THAT(reported, ElementsAre("unread", "from a continuation"));
}

TEST_F(Tasks, ThatNeverEndReleaseEverythingThatWaitsForThem) {
    const auto resource = std::make_shared<int>();
    std::optional<TaskCompletionSource<>> source(std::in_place);
    const Task<> pending = source->GetTask();
    const Task<> outer = Hold(Hold(pending, resource), resource);
    // This continuation holds the very task it waits for, a cycle that reference counts alone
    // would never free. Losing the source must break it.
    pending.OnDone([pending, resource](const Task<>&) {});

    source.reset();
    // Waiting that begins after the source is gone must be released too.
    Hold(pending, resource);

    EXPECT_EQ(resource.use_count(), 1);
    EXPECT_EQ(*resource, 0);
    EXPECT_FALSE(outer.IsDone());
}

Task<> Sleep(TimeSpan delay, CancellationToken token, std::shared_ptr<int> /*resource*/) {
    co_await Delay(delay, token);
}

TEST_F(Tasks, APendingDelayLeaksNothingAndHoldsUpNobodyAtExit) {
    const auto resource = std::make_shared<int>();
    std::optional<CancellationTokenSource> cancellation(std::in_place);
    const auto finite = Sleep(1h, cancellation->Token(), resource);
    Sleep(kInfiniteDelay, cancellation->Token(), resource);

    Quit();
    cancellation.reset();

    EXPECT_EQ(resource.use_count(), 1);
    // Nothing advances the clock, so the delay cannot end. Wait() has to give up because of
    // Quit(), or the test would hang.
    EXPECT_FALSE(finite.Wait(kLongestWait));
}

TEST_F(Tasks, ACoroutineDoesNotResumeAfterItsOwnerHasDied) {
    struct Owner : SharedObject<Owner> {
        // WhileAlive() gets a weak reference, so the waiting coroutine does not keep its owner
        // alive, yet offset is reached through that owner. For the survivor the sum is 10 + 1 =
        // 11.
        Task<int> Add(Task<int> task) { co_return offset + co_await WhileAlive(weak_from_this(), task); }
        int offset = 10;
    };
    const TaskCompletionSource<int> source;
    const auto survivor = std::make_shared<Owner>();
    const auto kept = survivor->Add(source.GetTask());
    // This owner dies at the end of the statement, while the source is still pending.
    const auto orphaned = std::make_shared<Owner>()->Add(source.GetTask());

    source.TrySetResult(1);

    EXPECT_EQ(kept.Result(), 11);
    EXPECT_FALSE(orphaned.IsDone());
}

void CountDown(int& remaining) {
    // Each step adds a continuation to an ended task from inside the previous continuation. If
    // they ran nested, 50,000 of them would pile up on the stack.
    if (--remaining > 0) CompletedTask().OnDone([&remaining](const Task<>&) { CountDown(remaining); });
}

TEST_F(Tasks, LongChainsDoNotOverflowTheStack) {
    constexpr int kLength = 50'000;
    const auto chainFrom = [](Task<int> task) {
        // Each coroutine waits for the one before it and adds one, so a 0 at the source comes out
        // as 50,000.
        for (int i = 0; i < kLength; ++i) task = PlusOne(task);
        return task;
    };

    const TaskCompletionSource<int> source;
    const auto last = chainFrom(source.GetTask());
    source.TrySetResult(0);
    EXPECT_EQ(last.Result(), kLength);

    std::optional<TaskCompletionSource<int>> lost(std::in_place);
    const auto abandoned = chainFrom(lost->GetTask());
    // Dropping the source frees the whole chain, which must not recurse from frame to frame
    // either.
    lost.reset();
    EXPECT_FALSE(abandoned.IsDone());

    int remaining = kLength;
    CountDown(remaining);
    EXPECT_EQ(remaining, 0);
}

TEST_F(Tasks, WhenAllKeepsTheInputOrderAndPutsFaultsBeforeCancellation) {
    const TaskCompletionSource<int> late;
    // The first input ends last, so the expected 1, 2 shows input order, not order of completion.
    const auto values = WhenAll(std::vector{late.GetTask(), CompletedTask(2)});
    EXPECT_FALSE(values.IsDone());
    late.TrySetResult(1);
    EXPECT_THAT(values.Result(), ElementsAre(1, 2));

    EXPECT_TRUE(WhenAll(std::vector{CompletedTask(), CanceledTask()}).IsCanceled());
    // Faults win over the cancellation between them. Errors() keeps both, and Error() gives the
    // first in input order.
    const auto failed = WhenAll(std::vector{FaultedTask(MakeError("a")), CanceledTask(), FaultedTask(MakeError("b"))});
    EXPECT_EQ(failed.Errors().size(), 2u);
    EXPECT_EQ(MessageOf(failed.Error()), "a");
}

TEST_F(Tasks, DelaysFollowTheClockAndTheToken) {
    const CancellationTokenSource cancellation;
    const auto second = Delay(1s);
    const auto endless = Delay(kInfiniteDelay, cancellation.Token());
    const auto first = WhenAny(endless, second);

    Clock().Advance(999ms);
    EXPECT_FALSE(first.IsDone());
    Clock().Advance(1ms);
    // WhenAny() results in the task that ended, so it is compared with the task and not with a
    // value.
    EXPECT_EQ(first.Result(), second);

    cancellation.Cancel();
    EXPECT_TRUE(endless.IsCanceled());
    EXPECT_TRUE(Delay(1s, cancellation.Token()).IsCanceled());
    EXPECT_THROW(Delay(-1s), ArgumentOutOfRangeException);
}

TEST_F(Tasks, APeriodicTimerRingsUntilItDies) {
    int rings = 0;
    auto timer = Timer::Periodic(1s, 2s, [&] { ++rings; });
    // The single advance covers the rings at 1, 3 and 5 seconds. The next, at 7, falls in the
    // second advance, when the timer is gone.
    Clock().Advance(6s);
    timer = {};
    Clock().Advance(6s);
    EXPECT_EQ(rings, 3);
}

TEST_F(Tasks, SurviveRacesBetweenThreads) {
    std::vector<Task<int>> results;
    for (int i = 0; i < 500; ++i) {
        results.push_back(PlusOne(ThreadPool::Shared().Run([i] {
            // The jobs 0, 100, 200, 300 and 400 throw, which makes five errors; the last job gives
            // 499 + 1 = 500.
            if (i % 100 == 0) throw Exception("unlucky");
            return i;
        })));
    }
    const auto all = WhenAll(results);
    ASSERT_TRUE(all.Wait(60s));
    EXPECT_EQ(all.Errors().size(), 5u);
    EXPECT_EQ(results.back().Result(), 500);

    const TaskCompletionSource<> never;
    EXPECT_FALSE(never.GetTask().Wait(1ms));
}

TEST_F(Tasks, APoolRefusesAtOnceToWaitForItselfFromItsOwnJob) {
    ThreadPool pool;
    const Task<std::vector<std::string>> refusals = pool.Run([&pool] {
        std::vector<std::string> messages;
        // Both calls wait for running jobs to end, and this job is one of them, so they must throw
        // instead of waiting.
        for (const auto& wait : {&ThreadPool::WaitUntilIdle, &ThreadPool::StopThreads}) {
            try {
                (pool.*wait)();
            } catch (const InvalidOperationException& error) {
                messages.push_back(error.Message());
            }
        }
        return messages;
    });
    ASSERT_TRUE(refusals.Wait(10s));
    EXPECT_THAT(refusals.Result(), ElementsAre(testing::StartsWith("ThreadPool::WaitUntilIdle() was called from a job"),
                                               testing::StartsWith("ThreadPool::StopThreads() was called from a job")));
}

TEST(SystemClock, RingsOnItsOwnThreadAndLetsGoOfTheRestAtExit) {
    const GlobalsScope globals;
    const auto resource = std::make_shared<int>();
    Hold(Delay(1h), resource);

    const TaskCompletionSource<std::thread::id> ringer;
    const auto timer = Timer::Once(1ms, [ringer] { ringer.TrySetResult(std::this_thread::get_id()); });
    ASSERT_TRUE(ringer.GetTask().Wait(60s));
    EXPECT_NE(ringer.GetTask().Result(), std::this_thread::get_id());

    // The reset has to let go of the pending one-hour delay, and with it the coroutine that holds
    // the resource.
    ResetGlobals();
    EXPECT_EQ(resource.use_count(), 1);
}

}  // namespace
}  // namespace base
