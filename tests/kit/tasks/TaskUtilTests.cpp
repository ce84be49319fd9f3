/*
 * Checks delays, time outs and exclusive running of tasks, mostly against the fixture's clock,
 * which the tests advance by hand. A delay that is due does not end where the clock is advanced
 * but on its dispatcher, or on the main thread if there is none. Exclusive work is queued by id,
 * and work under different ids does not wait for each other. The time out helpers stop waiting
 * without ending the task they wait for.
 */
#include <thread>

#include "kit/foundation/dispatch/ManualThreadDispatcher.h"
#include "kit/tasks/Timeouts.h"
#include "tests/support/AppTest.h"

namespace Qorva {
namespace {

using namespace std::chrono_literals;
using namespace QTaskExtensions;
using base::Task;
using base::TaskCompletionSource;
using testing::ElementsAre;
using TaskUtilTest = test::AppTest;

TEST_F(TaskUtilTest, WhenAnyKeepsTheTypeOfTheFirstToEnd) {
    const TaskCompletionSource<int> pending;
    const std::vector tasks{pending.GetTask(), base::CompletedTask(1), base::CompletedTask(2)};
    // The outer result is the task that ended and the inner one its value. Two tasks are already
    // complete, and the earlier one in the list wins.
    EXPECT_EQ(TaskUtil::WhenAny(tasks).Result().Result(), 1);
    EXPECT_THROW(TaskUtil::WhenAny(std::vector<Task<>>()), base::ArgumentException);
}

TEST_F(TaskUtilTest, ADelayEndsOnItsDispatcherAndTheFirstOneBecomesTheDefault) {
    const auto dispatcher = ManualThreadDispatcher::Create(false);
    const auto given = TaskUtil::Delay(1s, dispatcher);
    // No dispatcher is named here, so the one from the call above is used.
    const auto byDefault = TaskUtil::Delay(1s);
    const auto late = TaskUtil::Delay(2s);
    Clock().Advance(1s);
    // The second has passed, but the ends are only queued until the dispatcher processes them.
    EXPECT_FALSE(given.IsDone() || byDefault.IsDone());
    dispatcher->ProcessQueue();
    EXPECT_TRUE(given.IsSucceeded() && byDefault.IsSucceeded());

    // A delay whose dispatcher has been disposed of must still end, or whoever awaits it would
    // wait forever.
    dispatcher->Dispose();
    Clock().Advance(1s);
    EXPECT_TRUE(late.IsSucceeded());
    EXPECT_THAT(Problems(), testing::IsEmpty());
}

TEST_F(TaskUtilTest, ADelayEndsOnItsDispatcherAlsoWhenNobodyElseHoldsIt) {
    const auto delay = TaskUtil::Delay(1s, ManualThreadDispatcher::Create(true));
    const auto kept = ManualThreadDispatcher::Create(true);
    const auto afterCleanup = TaskUtil::Delay(1s, kept);
    // Cleanup does not take away the dispatcher that a running delay was given: processing it
    // still ends the delay below.
    TaskUtil::Cleanup();
    // The clock is advanced on another thread, so a delay that ended right there, and not on its
    // dispatcher, would be caught. Joining at once keeps the checks in order.
    std::jthread([this] { Clock().Advance(1s); }).join();
    EXPECT_FALSE(delay.IsDone() || afterCleanup.IsDone()) << "their dispatchers are not the clock's thread";
    kept->ProcessQueue();
    EXPECT_TRUE(afterCleanup.IsSucceeded());
}

TEST_F(TaskUtilTest, WithoutAnyDispatcherADelayEndsOnTheMainThread) {
    // Sets a default dispatcher, so that there is one for Cleanup to forget. The next delay then
    // has none and waits for a step of the main thread.
    TaskUtil::Delay(0s, ManualThreadDispatcher::Create(false));
    TaskUtil::Cleanup();
    const auto delay = TaskUtil::Delay(1s);
    std::jthread([this] { Clock().Advance(1s); }).join();
    EXPECT_FALSE(delay.IsDone());
    Step();
    EXPECT_TRUE(delay.IsSucceeded());
}

TEST_F(TaskUtilTest, ExclusiveWorkStartsInTurnHoweverTheWorkBeforeItEnded) {
    const TaskCompletionSource<int> gate;
    int started = 0;
    const auto first = TaskUtil::RunExclusively([&] { return gate.GetTask(); });
    const auto throwing = TaskUtil::RunExclusively([]() -> Task<> { throw base::Exception("no task"); });
    // Enough quick pieces to make the stack overflow if each one were started from inside the one
    // before it.
    for (int i = 0; i < 20'000; ++i) TaskUtil::RunExclusively([&] { return base::CompletedTask(++started); });
    const auto last = TaskUtil::RunExclusively([&] { return base::CompletedTask(started); });
    // Another id has a queue of its own, so this runs at once while the default queue still waits
    // for the gate.
    EXPECT_TRUE(TaskUtil::RunExclusively([] { return base::CompletedTask(); }, "another id").IsSucceeded());
    EXPECT_EQ(started, 0);

    // A canceled task lets the queue go on just as a finished one does, and so does the creator
    // that throws.
    gate.TrySetCanceled();
    EXPECT_TRUE(first.IsCanceled());
    EXPECT_EQ(base::MessageOf(throwing.Error()), "no task");
    EXPECT_EQ(last.Result(), 20'000);
}

TEST_F(TaskUtilTest, ExclusiveIdsAreLimitedAndAForgottenQueueLeavesItsSuccessorAlone) {
    const TaskCompletionSource<> old, current;
    const auto run = [](Task<> task, std::string id) { return TaskUtil::RunExclusively([=] { return task; }, id); };
    // Fills the 256 ids with one unfinished task each. The limit counts ids, so the next new id is
    // refused through a faulted task.
    for (int id = 0; id < 256; ++id) run(old.GetTask(), std::to_string(id));
    EXPECT_EQ(base::MessageOf(run(old.GetTask(), "new").Error()), "Too many exclusive tasks are created 256");
    EXPECT_EQ(Problems().size(), 1u);

    TaskUtil::Cleanup();
    run(current.GetTask(), "0");
    // The old task under id 0 ends after Cleanup. It must not release the new queue of that id, so
    // the work started next still waits behind the current task.
    old.TrySetResult();
    EXPECT_FALSE(run(base::CompletedTask(), "0").IsDone());
}

TEST_F(TaskUtilTest, ACallbackWithATimeOutRunsOnce) {
    std::vector<bool> timedOut;
    const auto note = [&](const Task<int>&, bool flag) { timedOut.push_back(flag); };
    const TaskCompletionSource<int> slow, quick;
    const base::CancellationTokenSource force;
    const auto expired = CallbackWithTimeout(slow.GetTask(), note, 2s);
    const auto forced = CallbackWithTimeout(slow.GetTask(), note, 2s, nullptr, force.Token());
    const auto faulted = CallbackWithTimeout(quick.GetTask(), note, 2s);
    // A time out of zero means no limit here.
    const auto unlimited = CallbackWithTimeout(slow.GetTask(), note, 0s);

    force.Cancel();
    quick.TrySetError(base::MakeError("failed"));
    Clock().Advance(2s);
    EXPECT_FALSE(slow.GetTask().IsDone());
    slow.TrySetCanceled();
    // In order of their calls: the forced one, the faulted one in time, the expired one, and the
    // unlimited one when the slow task is canceled. That cancellation also reaches the expired and
    // the forced one, but their callbacks have already run.
    EXPECT_THAT(timedOut, ElementsAre(true, false, true, false));
    // After a time out the returned task is canceled although the callback ran. The unlimited one
    // succeeds because its callback did, even though the slow task was canceled.
    EXPECT_TRUE(expired.IsCanceled() && forced.IsCanceled() && unlimited.IsSucceeded());
    EXPECT_EQ(base::MessageOf(faulted.Error()), "failed");
}

TEST_F(TaskUtilTest, AValueComesOnlyFromASuccessInTime) {
    const TaskCompletionSource<int> slow, quick;
    const base::CancellationTokenSource stopSlow, stopQuick;
    const auto missed = WithTimeoutStruct(slow.GetTask(), 1s, stopSlow);
    const auto met = WithTimeout(quick.GetTask(), 1s, stopQuick);
    const auto expired = Timeout(slow.GetTask(), 1s);
    // Here zero leaves no time at all and gives no value at once, unlike in CallbackWithTimeout.
    EXPECT_EQ(WithTimeoutStruct(slow.GetTask(), 0s).Result(), std::nullopt);
    EXPECT_EQ(WithTimeoutStruct(base::CanceledTask<int>(), 1s).Result(), std::nullopt);
    // A negative time out is reported through the task and not thrown at the caller.
    EXPECT_EQ(base::MessageOf(WithTimeout(slow.GetTask(), -1s).Error()), "wrong timeout: -00:00:01");
    // The value is the ended task itself, so the wait succeeds even though that task was canceled.
    // Only running out of time cancels the wait.
    EXPECT_TRUE(Timeout(base::CanceledTask(), 1s).Result().IsCanceled());

    quick.TrySetResult(5);
    Clock().Advance(1s);
    EXPECT_EQ(met.Result().Value(), 5);
    EXPECT_EQ(missed.Result(), std::nullopt);
    EXPECT_TRUE(expired.IsCanceled());
    // The source passed in is canceled only when time ran out, so that the abandoned work can
    // stop. Work that ended in time is left alone.
    EXPECT_TRUE(stopSlow.IsCancellationRequested());
    EXPECT_FALSE(stopQuick.IsCancellationRequested());
}

TEST_F(TaskUtilTest, SafeWaitEndsWithTheTaskOrItsTimeAndTellsNothing) {
    const TaskCompletionSource<> pending;
    // The wait gives up after its time and leaves the task pending.
    SafeWait(pending.GetTask(), 1ms);
    EXPECT_FALSE(pending.GetTask().IsDone());

    int unobserved = 0;
    const base::Subscription counting = base::UnobservedTaskFault().Subscribe([&](const auto&) { ++unobserved; });
    {
        const TaskCompletionSource<> failing;
        // The source is copied into the thread, and the thread is joined when the block ends.
        const std::jthread ender([failing] { failing.TrySetError(base::MakeError("lost")); });
        // The fault ends the wait but is not thrown here. The task has to be asked for its
        // outcome.
        SafeWait(failing.GetTask(), base::kInfiniteDelay);
        EXPECT_TRUE(failing.GetTask().IsFaulted());
    }
    // Checked after the block, when the task's last holders are gone and a fault that nobody had
    // looked at would have been reported.
    EXPECT_EQ(unobserved, 0) << "the fault counts as observed";
}

}  // namespace
}  // namespace Qorva
