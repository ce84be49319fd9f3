/*
 * Tests the coroutine scheduler: how routines wait on children, timers and tasks, how errors and
 * stops travel along a chain, and how exclusive sections and disposal behave. Small routines write
 * their steps into a shared trace, and the tests compare that trace with the expected order, so a
 * step that runs twice or too early is visible. Begin runs a routine up to its first real wait.
 * Later steps need the manual clock and the dispatcher queue, which the tests move on by hand.
 * Errors that nobody handles are collected by a listener on the scheduler.
 */
#include "kit/coroutines/Coroutines.h"

#include "base/tasks/ThreadPool.h"
#include "kit/foundation/dispatch/ManualThreadDispatcher.h"
#include "tests/support/AppTest.h"
#include "tests/support/Pinned.h"

namespace Qorva {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

/// Steps of the routines, in the order they ran.
using Trace = std::shared_ptr<std::vector<std::string>>;

// The body does not read the unnamed last parameter, but its value is the name shown in stack
// traces, and callers can pass another one.
CoroutineEnumerator Empty(Trace trace, CoroutineName = "Tests.Empty") {
    trace->push_back("empty");
    co_return;
}

CoroutineEnumerator Raise(Trace trace, CoroutineName = "Tests.Raise") {
    trace->push_back("raise");
    throw base::Exception("raised");
    // Never reached, but it makes the function a coroutine. Without it the throw would happen in
    // the plain call, before any scheduler is involved.
    co_return;
}

CoroutineEnumerator Sleep(Trace trace, float seconds, CoroutineName = "Tests.Sleep") {
    trace->push_back("sleep");
    co_yield Wait::ForSeconds(seconds);
    trace->push_back("slept");
}

CoroutineEnumerator Yield(Trace trace, CoroutineYield value, CoroutineName = "Tests.Yield") {
    trace->push_back("yield");
    co_yield std::move(value);
    trace->push_back("yielded");
}

// Suspends twice, first on the child and then for a second. If the child's end resumed it twice,
// the trace would show "outer done" before that second has passed.
CoroutineEnumerator Outer(Trace trace, CoroutineYield child, CoroutineName = "Tests.Outer") {
    trace->push_back("outer");
    co_yield std::move(child);
    trace->push_back("outer again");
    co_yield Wait::ForSeconds(1);
    trace->push_back("outer done");
}

// A routine is kept, and waited on, through shared_ptrs to itself, which a moved-out copy would not have.
static_assert(test::Pinned<CustomCoroutine>);

class CustomCoroutines : public test::AppTest {
protected:
    /// The clock's timers post to the dispatcher from their own thread.
    void Advance(base::TimeSpan span) {
        // The order matters. The clock fires the timers, the pool finishes handing their actions
        // to the queue, and only then is the queue run. Processing it sooner could miss a
        // resumption that is still on its way.
        Clock().Advance(span);
        base::ThreadPool::Shared().WaitUntilIdle();  // Where a timer's action passes on its way to the queue.
        dispatcher->ProcessQueue();
    }

    // Members are initialised in this order, so the dispatcher must stay above the scheduler that
    // uses it. The subscription comes last and is therefore destroyed before the list its handler
    // writes to.
    const std::shared_ptr<ManualThreadDispatcher> dispatcher = ManualThreadDispatcher::Create(true);
    Coroutines coroutines{dispatcher, {}};
    const Trace trace = std::make_shared<std::vector<std::string>>();
    std::vector<std::pair<std::string, std::string>> unhandled;  // The error, and the stack.
    const base::Subscription reporting = coroutines.UnhandledException().Subscribe(
        [this](const CustomCoroutine&, const UnhandledCoroutineExceptionEventArgs& args) {
            unhandled.emplace_back(base::MessageOf(args.exception), args.stack.ToString());
        });
};

TEST_F(CustomCoroutines, AChildThatEndsAtOnceLetsItsParentGoOnInTheSameStep) {
    // The child finishes within Begin, so the parent reaches its own timed wait without any pass
    // of the queue.
    const auto outer = coroutines.Begin(Outer(trace, Empty(trace)));
    EXPECT_THAT(*trace, ElementsAre("outer", "empty", "outer again"));
    Advance(1s);
    EXPECT_THAT(*trace, ElementsAre("outer", "empty", "outer again", "outer done"));
    EXPECT_TRUE(outer->Executed());
    EXPECT_FALSE(outer->ExceptionThrown());
}

TEST_F(CustomCoroutines, AHandledErrorOfAChildResumesTheParentOnce) {
    int handled = 0;
    coroutines.Begin(Outer(trace, CoroutineExtensions::TryCatch<base::Exception>(
                                      Raise(trace), [&](const base::Exception& error, const CoroutineStack& stack) {
                                          EXPECT_EQ(base::MessageOf(std::make_exception_ptr(error)), "raised");
                                          // The two asterisks mark the routine whose handler is
                                          // running, here the child. Its parent follows on the
                                          // line below.
                                          EXPECT_EQ(stack.ToString(),
                                                    "Coroutine stack trace:\n **\tTests.Raise\n\tTests.Outer");
                                          ++handled;
                                      })));
    EXPECT_EQ(handled, 1);
    EXPECT_THAT(*trace, ElementsAre("outer", "raise", "outer again"));
    EXPECT_TRUE(unhandled.empty());
}

TEST_F(CustomCoroutines, AnUnhandledErrorStopsTheWholeChainAndIsReportedOnceFromTheTop) {
    // The middle routine has the same body as the outer one under another name, which is why
    // "outer" appears twice in the trace.
    const auto outer = coroutines.Begin(Outer(trace, Outer(trace, Raise(trace), "Tests.Middle")));
    ASSERT_EQ(unhandled.size(), 1u);
    EXPECT_EQ(unhandled[0].first, "raised");
    // Here the mark is on the outermost routine: the error passed up through the middle one
    // without finding a handler and was reported at the top.
    EXPECT_EQ(unhandled[0].second, "Coroutine stack trace:\n\tTests.Raise\n\tTests.Middle\n **\tTests.Outer");
    EXPECT_TRUE(outer->Executed() && outer->Child()->Executed());
    EXPECT_THAT(*trace, ElementsAre("outer", "outer", "raise"));
}

TEST_F(CustomCoroutines, WithoutListenersAnUnhandledErrorIsLoggedWithItsStack) {
    // A separate scheduler is needed, because the fixture's own one has a listener.
    Coroutines quiet(dispatcher, {});
    quiet.Begin(Raise(trace));
    EXPECT_THAT(Problems(),
                ElementsAre(HasSubstr("Unhandled coroutine exception: Coroutine stack trace:\n **\tTests.Raise"),
                            HasSubstr("raised")));
}

TEST_F(CustomCoroutines, WhatCannotBeWaitedOnStopsTheRoutine) {
    const base::TaskCompletionSource<> pending;
    // Each entry pairs something to yield with the error it must cause. The values come from
    // functions, so each is created only when its turn comes.
    const std::pair<std::function<CoroutineYield()>, std::string> cases[] = {
        {[] { return nullptr; }, "Unexpected object returned from custom coroutine: "},
        {[] { return base::NextFrame(); }, "Unexpected object returned from custom coroutine: NextFrame"},
        {[] { return base::CanceledTask(); }, "Task was canceled"},
        {[] { return base::FaultedTask(base::MakeError("faulted")); }, "faulted"},
        {[&] { return pending.GetTask(); }, "late"},
        {[] { return base::MakeError("yielded"); }, "yielded"},
    };
    for (const auto& [value, message] : cases) {
        unhandled.clear();
        coroutines.Begin(Yield(trace, value()));
        // This task fails only after the routine has begun waiting on it. It is completed on the
        // test's own thread, and the error is expected without a pass of the queue.
        if (message == "late") pending.TrySetError(base::MakeError("late"));
        ASSERT_EQ(unhandled.size(), 1u) << message;
        EXPECT_EQ(unhandled[0].first, message);
    }
    EXPECT_EQ(std::ranges::count(*trace, "yielded"), 0);
}

TEST_F(CustomCoroutines, ATaskWhoseFailureIsIgnoredLetsTheRoutineGoOn) {
    for (const base::Task<>& failed : {base::CanceledTask(), base::FaultedTask(base::MakeError("ignored"))}) {
        // The wrapper turns both a cancelled and a failed task into one that succeeds with true,
        // so the routine sees an ordinary completed wait.
        const base::Task<bool> ignored = CoroutineExtensions::IgnoreExceptions(failed);
        EXPECT_TRUE(ignored.Result());
        coroutines.Begin(Yield(trace, ignored));
    }
    EXPECT_THAT(*trace, ElementsAre("yield", "yielded", "yield", "yielded"));
    EXPECT_TRUE(unhandled.empty());
}

TEST_F(CustomCoroutines, ATaskFromAnotherThreadResumesTheRoutineOnItsDispatcher) {
    const base::TaskCompletionSource<int> pending;
    coroutines.Begin(Yield(trace, pending.GetTask()));
    // Joining makes sure that the result is set before the check. The routine still has not moved
    // on, because a completion from another thread goes through the dispatcher queue.
    std::jthread([&] { pending.TrySetResult(1); }).join();
    EXPECT_THAT(*trace, ElementsAre("yield"));
    dispatcher->ProcessQueue();
    EXPECT_THAT(*trace, ElementsAre("yield", "yielded"));
}

TEST_F(CustomCoroutines, ATimedOutChildIsHandledAndItsParentResumesExactlyOnce) {
    std::vector<std::string> timedOut;
    // The child wants to sleep for 2 seconds but may take 1. After the first second the handler
    // runs and the parent goes on, and "slept" never appears.
    const auto child = CoroutineExtensions::OnTimeout(
        Sleep(trace, 2), 1, [&](const CoroutineTimeoutException& error) { timedOut.push_back(error.what()); });
    coroutines.Begin(Outer(trace, child));
    Advance(1s);
    EXPECT_THAT(timedOut, ElementsAre("Coroutine has timed out: Tests.Sleep"));
    EXPECT_THAT(*trace, ElementsAre("outer", "sleep", "outer again"));
    // At exactly the limit the property is still false, though the handler has already run. It is
    // true by the check at 2 seconds, so it cannot stand in for the handler.
    EXPECT_FALSE(child->IsTimeout()) << "a second has passed, and no more";
    Advance(1s);  // The child's own wait was cancelled, and the parent's ends.
    EXPECT_THAT(*trace, ElementsAre("outer", "sleep", "outer again", "outer done"));
    EXPECT_TRUE(child->IsTimeout());
    EXPECT_TRUE(unhandled.empty());
}

TEST_F(CustomCoroutines, StoppingARoutineMidChainResumesItsParentOnceAndItsChildNobody) {
    const auto inner = CustomCoroutine::Wrap(Sleep(trace, 5));
    std::vector<std::string> finished;
    inner->OnFinished([&](const std::exception_ptr& error) { finished.push_back("inner " + base::MessageOf(error)); });
    const auto middle = CustomCoroutine::Wrap(Outer(trace, inner, "Tests.Middle"));
    const auto outer = coroutines.Begin(Outer(trace, middle));
    // Stopping the middle routine also stops the one it waits on. The single "outer again" comes
    // from the outermost routine: the middle one, which has the same body, must not be resumed by
    // its child's end.
    middle->Stop();
    EXPECT_THAT(*trace, ElementsAre("outer", "outer", "sleep", "outer again"));
    // The text after "inner " is empty because a stop finishes a routine without an error.
    EXPECT_THAT(finished, ElementsAre("inner "));
    EXPECT_TRUE(inner->Executed());
    Advance(1s);
    EXPECT_TRUE(outer->Executed());
    EXPECT_EQ(std::ranges::count(*trace, "outer done"), 1);
}

TEST_F(CustomCoroutines, AFinishHandlerAddedLateRunsWithTheRecordedError) {
    const auto raised = coroutines.Begin(Raise(trace));
    std::string seen = "none";
    // The routine has already ended, so the handler runs during this call and receives the error
    // recorded earlier.
    raised->OnFinished([&](const std::exception_ptr& error) { seen = base::MessageOf(error); });
    EXPECT_EQ(seen, "raised");

    const auto replaced = CoroutineExtensions::TryCatch<base::Exception>(Raise(trace), [](const base::Exception&) {});
    // The raised error is caught by the TryCatch handler, but this finish handler then throws one
    // of its own. That error replaces the first, keeps the later handler from running and goes to
    // the listener as unhandled.
    replaced->Finally([] { throw base::Exception("from the handler"); });
    bool laterRan = false;
    replaced->Finally([&] { laterRan = true; });
    // Drops the report left by the first routine, which nobody handled, so that the count below
    // covers the second alone.
    unhandled.clear();
    coroutines.Begin(replaced);
    EXPECT_FALSE(replaced->Handled());
    EXPECT_FALSE(laterRan) << "the handlers are one event, which the throw ends";
    ASSERT_EQ(unhandled.size(), 1u);
    EXPECT_EQ(unhandled[0].first, "from the handler");
}

// A routine cannot name its own wrapper before that exists, so it gets a shared slot that the test
// fills after Wrap and before Begin. The slot holds a weak pointer, since a strong one would let
// the routine keep itself alive.
CoroutineEnumerator StopItself(std::shared_ptr<std::weak_ptr<CustomCoroutine>> self, Trace trace,
                               CoroutineName = "Tests.StopItself") {
    self->lock()->Stop();
    // Still executed after the stop, but the yielded child must neither be attached nor run, which
    // the empty trace confirms.
    co_yield Empty(trace);
}

TEST_F(CustomCoroutines, ARoutineThatStopsItselfStartsNothingMore) {
    const auto self = std::make_shared<std::weak_ptr<CustomCoroutine>>();
    const auto routine = CustomCoroutine::Wrap(StopItself(self, trace));
    *self = routine;
    coroutines.Begin(routine);
    EXPECT_TRUE(routine->Executed());
    EXPECT_FALSE(routine->Child());
    EXPECT_TRUE(trace->empty());
}

CoroutineEnumerator Section(std::shared_ptr<Coroutines> coroutines, Trace trace, std::string who,
                            CoroutineName = "Tests.Section") {
    // The section is held until the routine ends, not just until the next yield, so it also spans
    // the wait below.
    co_yield coroutines->Exclusive();
    trace->push_back(who + " in");
    co_yield Wait::ForSeconds(1);
    trace->push_back(who + " out");
}

TEST_F(CustomCoroutines, WaitersEnterAnExclusiveSectionOneAtATimeSoThatNoLaterArrivalSlipsInBesideThem) {
    const auto shared = std::make_shared<Coroutines>(dispatcher, std::vector<std::shared_ptr<ICoroutineAdapter>>());
    for (const char* who : {"a", "b", "c"}) shared->Begin(Section(shared, trace, who));
    EXPECT_THAT(*trace, ElementsAre("a in"));
    // Each second ends one holder and lets in the next waiter during the same advance: "a out" and
    // "b in" come together, and after three seconds all of them are through.
    for (int second = 0; second < 3; ++second) Advance(1s);
    EXPECT_THAT(*trace, ElementsAre("a in", "a out", "b in", "b out", "c in", "c out"));

    // Nobody holds the section any more, so the newcomer enters within Begin.
    shared->Begin(Section(shared, trace, "d"));
    EXPECT_EQ(trace->back(), "d in");
}

CoroutineEnumerator Reentering(std::shared_ptr<Coroutines> coroutines, Trace trace,
                               CoroutineName = "Tests.Reentering") {
    co_yield coroutines->Exclusive();
    // The routine already holds the section here. If this request queued behind the holder, the
    // routine would wait for its own end.
    co_yield coroutines->Exclusive();
    trace->push_back("in twice");
    co_yield Wait::ForSeconds(1);
}

TEST_F(CustomCoroutines, TheHolderOfASectionPassesItsOwnExclusiveAgainInsteadOfWaitingForItselfForEver) {
    const auto shared = std::make_shared<Coroutines>(dispatcher, std::vector<std::shared_ptr<ICoroutineAdapter>>());
    const auto holder = shared->Begin(Reentering(shared, trace));
    const auto waiter = shared->Begin(Reentering(shared, trace));
    // Only the first routine has got through both requests. The second is held up at its first one
    // until the holder ends a second later.
    EXPECT_THAT(*trace, ElementsAre("in twice"));
    Advance(1s);
    EXPECT_TRUE(holder->Executed());
    EXPECT_THAT(*trace, ElementsAre("in twice", "in twice"));
}

TEST_F(CustomCoroutines, APackageDisposesItsScheduler) {
    CoroutinesPackage package(ManualThreadDispatcher::Create(true), {});
    EXPECT_TRUE(package.GetCoroutines()->Begin(Empty(trace)));
    package.Dispose();
    EXPECT_TRUE(package.GetCoroutines()->IsDisposed());
    // After disposal Begin returns null, so a caller must be ready for a missing routine.
    EXPECT_FALSE(package.GetCoroutines()->Begin(Empty(trace)));
}

TEST_F(CustomCoroutines, ADisposedSchedulerRefusesAndStopsWhatItBeganSinceNothingWouldStepThatAnyMore) {
    const auto shared = std::make_shared<Coroutines>(dispatcher, std::vector<std::shared_ptr<ICoroutineAdapter>>());
    const auto holder = shared->Begin(Section(shared, trace, "a"));
    const auto waiter = shared->Begin(Section(shared, trace, "b"));
    // This also disposes the dispatcher that was passed in, which is the fixture's, so no queue is
    // left to step the routines. They are stopped instead, both the one in its timed wait and the
    // one waiting for the section. The repeated call must do no harm.
    shared->Dispose();
    shared->Dispose();
    EXPECT_FALSE(shared->Begin(Empty(trace)));
    EXPECT_TRUE(dispatcher->IsDisposed());
    EXPECT_TRUE(holder->Executed() && waiter->Executed()) << "what it began stops with it";

    // Without a dispatcher the scheduler can still be built and disposed, but it refuses to begin
    // anything and logs the missing argument.
    Coroutines none(nullptr, {});
    EXPECT_FALSE(none.Begin(Empty(trace)));
    none.Dispose();
    // The holder was stopped during its wait, so "a out" is missing, and the waiter never entered
    // although the section's holder had ended.
    EXPECT_THAT(*trace, ElementsAre("a in"));
    EXPECT_THAT(Problems(),
                ElementsAre(HasSubstr("disposed"), HasSubstr("threadDispatcher"), HasSubstr("threadDispatcher")));
}

}  // namespace
}  // namespace Qorva
