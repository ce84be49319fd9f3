/*
 * Checks that TaskLock runs asynchronous work one piece at a time, in the order of the Lock calls.
 * A creator is called at once if nothing is running, and otherwise when the task before it has
 * ended, whether by success, fault or exception. Each caller gets a task of its own that takes the
 * outcome of its own work.
 */
#include "kit/tasks/TaskLock.h"

#include <gmock/gmock.h>

namespace Qorva {
namespace {

using base::Task;
using base::TaskCompletionSource;

TEST(TaskLock, RunsEachCreatorWhenThePreviousTaskHasEnded) {
    TaskLock lock;
    std::vector<int> called;
    const TaskCompletionSource<int> first, second, third;
    const auto creator = [&](int number, const TaskCompletionSource<int>& source) {
        // The number and the source are copied because they are parameters that are gone when the
        // inner lambda runs. The list of calls outlives the lambdas and is held by reference.
        return [&, number, source] {
            called.push_back(number);
            return source.GetTask();
        };
    };
    const Task<int> one = lock.Lock(creator(1, first));
    const Task<int> two = lock.Lock(creator(2, second));
    const Task<int> three = lock.Lock(creator(3, third));
    EXPECT_THAT(called, testing::ElementsAre(1));

    third.TrySetResult(30);  // Out of order: nothing moves until the running one ends.
    second.TrySetResult(20);
    EXPECT_THAT(called, testing::ElementsAre(1));
    // Ending the first task calls creator 2, whose task is already complete, so creator 3 follows
    // within the same call.
    first.TrySetResult(10);
    EXPECT_THAT(called, testing::ElementsAre(1, 2, 3));
    EXPECT_EQ(one.Result() + two.Result() + three.Result(), 60);
}

TEST(TaskLock, AFailureEndsOnlyItsOwnCallersTask) {
    TaskLock lock;
    const TaskCompletionSource<> failing;
    const Task<> faulted = lock.Lock([&] { return failing.GetTask(); });
    // This creator throws instead of returning a task. The error becomes the outcome of its
    // caller's task, and the queue moves on.
    const Task<> thrown = lock.Lock([]() -> Task<> { throw base::Exception("no task"); });
    int ran = 0;
    const Task<> after = lock.Lock([&] {
        ++ran;
        return base::CompletedTask();
    });
    failing.TrySetErrors({base::MakeError("first"), base::MakeError("second")});

    EXPECT_EQ(base::MessageOf(faulted.Error()), "first");
    // Only the first of the two errors is passed on.
    EXPECT_EQ(faulted.Errors().size(), 1u);
    EXPECT_EQ(base::MessageOf(thrown.Error()), "no task");
    EXPECT_TRUE(after.IsSucceeded());
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(lock.Lock([] { return base::CanceledTask<int>(); }).IsCanceled());
}

TEST(TaskLock, ALongQueueOfQuickWorkRunsOutBehindSlowWork) {
    TaskLock lock;
    const TaskCompletionSource<> slow;
    lock.Lock([&] { return slow.GetTask(); });
    int ran = 0;
    // The queue is long on purpose: if each finished piece started the next from inside itself,
    // the stack would grow with the length of the queue.
    for (int i = 0; i < 20'000; ++i) lock.Lock([&] { return base::CompletedTask(++ran); });
    const Task<int> last = lock.Lock([&] { return base::CompletedTask(ran); });
    EXPECT_EQ(ran, 0);
    slow.TrySetResult();
    EXPECT_EQ(last.Result(), 20'000);
}

TEST(TaskLock, WorkLockedFromInsideACreatorWaitsBehindIt) {
    TaskLock lock;
    const TaskCompletionSource<> outer;
    std::optional<Task<>> inner;
    lock.Lock([&] {
        // The outer creator has not returned its task yet, but the lock must already count as
        // taken. Otherwise this work would run at once, ahead of the outer task's end.
        inner = lock.Lock([] { return base::CompletedTask(); });
        return outer.GetTask();
    });
    EXPECT_FALSE(inner->IsDone());
    outer.TrySetResult();
    EXPECT_TRUE(inner->IsSucceeded());
}

}  // namespace
}  // namespace Qorva
