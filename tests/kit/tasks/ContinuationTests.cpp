/*
 * Checks the helpers that chain a callback onto a task and differ in what they do when that task
 * fails. Callback runs in any case, the forwarding helpers skip the callback and pass the failure
 * on, and the logging helpers also write it down. Some take a completion source as their target,
 * which its owner may complete first. The fixture counts the faults that nobody observed, which
 * shows whether a helper has looked at the error.
 */
#include "kit/logger/Log.h"
#include "kit/tasks/QTaskExtensions.h"
#include "tests/support/AppTest.h"

namespace Qorva::QTaskExtensions {
namespace {

using base::Task;
using base::TaskCompletionSource;
using testing::HasSubstr;

// Two errors in one task show which helpers pass on only the first.
Task<int> FaultedTwice() {
    const TaskCompletionSource<int> source;
    source.TrySetErrors({base::MakeError("first"), base::MakeError("second")});
    return source.GetTask();
}

// Serves two purposes: where a callback must be skipped, its exception would give it away, and
// where it must run, the exception has to end up in the task.
void Throw(const Task<>&) {
    throw base::Exception("thrown");
}

class Continuations : public test::AppTest {
protected:
    const LoggerBase& logger = Qorva::Log<LogName<"Test">>::Instance();
    int unobserved = 0;
    // Declared after the counter it writes to, so it is destroyed first.
    base::Subscription counting = base::UnobservedTaskFault().Subscribe([this](const auto&) { ++unobserved; });
};

TEST_F(Continuations, CallbackRunsWhateverTheOutcomeAndFollowsAReturnedTask) {
    EXPECT_TRUE(Callback(base::CanceledTask(), [](const Task<>& ended) { return ended.IsCanceled(); }).Result());
    EXPECT_TRUE(Callback(FaultedTwice(), [](const Task<int>&) {}).IsSucceeded());
    // The callback ignored the faulted task, and Callback does not observe the fault on its
    // behalf, so it is reported once.
    EXPECT_EQ(unobserved, 1);
    EXPECT_EQ(base::MessageOf(Callback(base::CompletedTask(), Throw).Error()), "thrown");

    const TaskCompletionSource<int> inner;
    // The task that the callback returns is unwrapped: the outer task is a Task<int>, and it waits
    // for the inner one even though the callback has long returned.
    const Task<int> outer = Callback(base::CompletedTask(), [&](const Task<>&) { return inner.GetTask(); });
    EXPECT_FALSE(outer.IsDone());
    inner.TrySetResult(7);
    EXPECT_EQ(outer.Result(), 7);
    EXPECT_TRUE(SynchronousUnwrap(base::CompletedTask(base::CanceledTask<int>())).IsCanceled());
}

TEST_F(Continuations, ForwardingSkipsTheCallbackAndKeepsOnlyTheFirstError) {
    // Had the callback run, its exception would have made this task faulted and not canceled.
    EXPECT_TRUE(CallbackAndForwardErrors(base::CanceledTask(), Throw).IsCanceled());
    const auto faulted = CallbackOrForwardErrors(FaultedTwice(), Throw);
    ASSERT_EQ(faulted.Errors().size(), 1u);
    EXPECT_EQ(base::MessageOf(faulted.Error()), "first");
    EXPECT_THAT(Log(), testing::IsEmpty());
}

TEST_F(Continuations, ATargetKeepsTheOutcomeThatItsOwnerGaveIt) {
    const TaskCompletionSource<> work;
    const TaskCompletionSource<int> early;
    // The owner sets 2 before the work ends, so the callback's 1 comes too late and is dropped
    // without an error.
    const auto overtaken = CallbackOrForwardErrors(work.GetTask(), early, [](const Task<>&) { return 1; });
    // The callback returns nothing, so the target receives true as a sign of success.
    const auto fed = CallbackOrLogErrors(work.GetTask(), logger, "job", TaskCompletionSource<bool>(), [](auto&) {});
    early.TrySetResult(2);
    // MarshalResults is stricter: a target that already has its outcome makes the call itself
    // throw, even while the work is still pending.
    EXPECT_THROW(MarshalResults(early, work.GetTask()), base::InvalidOperationException);
    work.TrySetResult();
    EXPECT_EQ(overtaken.Result(), 2);
    EXPECT_TRUE(fed.Result());

    const TaskCompletionSource<bool> untyped;
    MarshalResults(untyped, work.GetTask());
    // A task without a value gives the target its default, here false.
    EXPECT_FALSE(untyped.GetTask().Result());
}

TEST_F(Continuations, LoggingNamesEachFailureOnceAndObservesIt) {
    EXPECT_TRUE(LogIfAnyErrors(base::CanceledTask(), logger, "a").IsCanceled());
    EXPECT_TRUE(LogIfAnyErrors(FaultedTwice(), logger, "b").IsFaulted());
    // The work succeeded and the callback failed, so the log entry names the callback and not the
    // task.
    EXPECT_TRUE(CallbackOrLogErrors(base::CompletedTask(), logger, "c", Throw).IsFaulted());
    EXPECT_THAT(Log(),
                ElementsAre(HasSubstr("Task 'a' has been canceled."), HasSubstr("Task 'b' has faulted."),
                            HasSubstr("first"), HasSubstr("Callback for task 'c' has faulted."), HasSubstr("thrown")));
    EXPECT_EQ(unobserved, 0);
    // An unsuccessful Result inside a completed task counts as checked once it has passed through
    // here.
    EXPECT_TRUE(LogIfAnyErrors(base::CompletedTask(Result<>::Error(1)), logger, "d").Result().IsErrorChecked());

    LogIfAnyErrors(base::CanceledTask(), Qorva::Log<QTaskExtensionsLog>::Instance(), "e");
    EXPECT_THAT(Log().back(), HasSubstr("[Qorva.Core.Tasks.QTaskExtensionsLog] WARN: Task 'e' has been canceled."));
}

TEST_F(Continuations, AFailedResultIsLoggedAndStopsTheChain) {
    const auto success = base::CompletedTask(Result<>());
    EXPECT_TRUE(CallbackOrLogIfUnsuccessful(success, logger, "a", [](auto&) {}).Result());
    // The exception of this callback goes into the returned task only: the log below has a single
    // entry, the one for c.
    EXPECT_TRUE(CallbackOrLogIfUnsuccessful(success, logger, "b", Throw).IsFaulted());
    const auto failure = base::CompletedTask(Result<>::Error(4, "why"));
    // The work did complete, so the target gets false and no fault, and the callback is not run.
    EXPECT_FALSE(CallbackOrLogIfUnsuccessful(failure, logger, "c", TaskCompletionSource<bool>(), Throw).Result());
    EXPECT_THAT(Log(),
                ElementsAre(HasSubstr("Task 'c' has completed, but with unsuccessful result. Error=4, Message=why")));
    EXPECT_EQ(unobserved, 0);
}

}  // namespace
}  // namespace Qorva::QTaskExtensions
