/*
 * Checks the thread dispatchers, the timers and heartbeats they hand out, and the periodic
 * scheduler that a heartbeat drives. Actions append letters to the fixture's journal, so a string
 * such as abc.d. shows both what ran and in which order. Engine tests move frames with Step or
 * StepFor; the others advance the test clock, pump a heartbeat by hand or wait for background
 * work. The journal has no lock, so work on another thread must have finished before a test reads
 * it.
 */
#include <future>
#include <latch>

#include "base/tasks/ThreadPool.h"
#include "kit/foundation/dispatch/EngineThreadDispatcher.h"
#include "kit/foundation/dispatch/EngineThreadDispatcherScript.h"
#include "kit/foundation/dispatch/ImmediateThreadDispatcher.h"
#include "kit/foundation/dispatch/ManualThreadDispatcher.h"
#include "kit/foundation/dispatch/SingleThreadDispatcher.h"
#include "kit/foundation/jobs/PeriodicJobScheduler.h"
#include "kit/foundation/timing/EngineTiming.h"
#include "kit/foundation/timing/Timers.h"
#include "tests/support/AppTest.h"
#include "tests/support/Pinned.h"

namespace Qorva {
namespace {

using namespace std::chrono_literals;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class DispatcherTest : public test::AppTest {
protected:
    Action Note(char letter) {
        return [this, letter] { journal += letter; };
    }

    static void OnOtherThread(const Action& action) { std::thread(action).join(); }
    static void Fail() { throw base::Exception("failed"); }

    std::string journal;
};

// The test's own thread runs a at once, while what the other thread posts waits for a frame. In
// the first frame Fail is logged and passed over, b runs inside its action, c follows, then the
// tick. d was posted from another thread during that frame and so waits for the next, giving
// abc.d. in all.
TEST_F(DispatcherTest, TheEngineDispatcherRunsPostedActionsInTheNextFrameBeforeItsHeartbeat) {
    std::shared_ptr<EngineThreadDispatcher> dispatcher;
    OnOtherThread([&] {
        dispatcher = std::make_shared<EngineThreadDispatcher>();
        dispatcher->Invoke(Fail);
        dispatcher->Invoke([&] {
            OnOtherThread([&] { dispatcher->Invoke(Note('d')); });
            dispatcher->Invoke(Note('b'));
        });
        dispatcher->Invoke(Note('c'));
    });
    const auto ticks = dispatcher->GenerateHeartBeat()->HeartBeat().Subscribe(Note('.'));
    dispatcher->Invoke(Note('a'));

    Step(2);
    EXPECT_EQ(journal, "abc.d.");
    EXPECT_THAT(Problems().front(), HasSubstr("EngineThreadDispatcher] ERROR: Exception thrown during execution"));
}

TEST_F(DispatcherTest, EngineTimersCanBeRestartedFromAnyThreadAndEndWithTheirDispatcher) {
    EngineThreadDispatcher dispatcher;
    dispatcher.StartTimer(100ms, Note('a'));
    const auto restarted = dispatcher.StartTimer(100ms, Note('b'));
    OnOtherThread([&] { restarted->RestartWithTime(0.3f); });
    std::shared_ptr<ITimer> overtaken;
    // Cancelled before any frame has run, so a start requested from another thread must not bring
    // the timer back.
    OnOtherThread([&] { overtaken = dispatcher.StartTimer(100ms, Note('x')); });
    overtaken->Cancel();

    StepFor(200ms);
    EXPECT_EQ(journal, "a");
    StepFor(200ms);
    EXPECT_EQ(journal, "ab");

    restarted->RestartWithTime(50ms);
    OnOtherThread([&] {
        // Dispose discards y, posted just before it, as well as the timer that is still running.
        dispatcher.Invoke(Note('y'));
        dispatcher.Dispose();
    });
    StepFor(200ms);
    dispatcher.Invoke(Note('z'));
    EXPECT_EQ(dispatcher.StartTimer(1ms, Note('z')), nullptr);
    EXPECT_EQ(journal, "ab");
}

TEST_F(DispatcherTest, NoEngineTimerFiresOnceItsDispatcherHasDiedInTheSameFrame) {
    auto dispatcher = std::make_shared<EngineThreadDispatcher>();
    // Both timers are due in the same frame. The first destroys the dispatcher from within its own
    // action, so the second must be dropped although its time has come.
    dispatcher->StartTimer(1ms, [&] { dispatcher.reset(); });
    dispatcher->StartTimer(1ms, Note('x'));
    Step(3);
    EXPECT_EQ(dispatcher, nullptr);
    EXPECT_EQ(journal, "");
}

TEST_F(DispatcherTest, AFailingHeartbeatHandlerCostsTheLaterOnesThatTickOnly) {
    const ManualHeartBeat heartBeat;
    // Subscribed first, so its exception ends the first tick before the later handler is reached.
    // The next tick starts afresh.
    auto failing = heartBeat.HeartBeat().Subscribe(Fail);
    const auto later = heartBeat.HeartBeat().Subscribe(Note('.'));
    heartBeat.Pump();
    failing.Reset();
    heartBeat.Pump();
    EXPECT_EQ(journal, ".");
    EXPECT_THAT(Problems().front(), HasSubstr("in event handler: Exception: failed."));
}

TEST_F(DispatcherTest, TheEngineHeartBeatTicksOncePerFrameUntilDisposed) {
    EngineThreadDispatcher dispatcher;
    EngineHeartBeat heartBeat(dispatcher.Script());
    const auto ticks = heartBeat.HeartBeat().Subscribe(Note('.'));
    Step(3);
    heartBeat.Dispose();
    Step();
    EXPECT_EQ(journal, "...");
}

TEST_F(DispatcherTest, TheBackgroundDispatcherKeepsOrderAndDropsSilentlyWhenFull) {
    const auto dispatcher = SingleThreadDispatcher::Create(3);
    std::latch gate(1);
    // The gate holds this action until the rest are queued, so the outcome does not depend on
    // timing. With a limit of 3, this action, Fail and c fill the queue; x is dropped without a
    // report and d goes past the limit. Inside the action a runs at once, ahead of b, since it is
    // invoked from the dispatcher itself.
    dispatcher->Invoke([&] {
        gate.wait();
        dispatcher->Invoke(Note('a'));
        journal += 'b';
    });
    dispatcher->Invoke(Fail);
    dispatcher->Invoke(Note('c'));
    dispatcher->Invoke(Note('x'));
    dispatcher->InvokeBeyondLimit(Note('d'));
    gate.count_down();
    dispatcher->WaitToFinish();

    EXPECT_EQ(journal, "abcd");
    Step();
    EXPECT_THAT(Problems(), testing::ElementsAre(HasSubstr("during execution"), HasSubstr("failed")));
}

TEST_F(DispatcherTest, TheBackgroundDispatcherIsDisposedOnceItsAcceptedActionsHaveRun) {
    const auto dispatcher = SingleThreadDispatcher::Create();
    dispatcher->Invoke([&] {
        dispatcher->Invoke(Note('a'));
        journal += dispatcher->IsDisposed() ? 'x' : 'b';
    });
    dispatcher->Invoke(Note('c'));
    // Returns only when the accepted actions have run, so the journal can be read straight away.
    // IsDisposed is still false for them, or the journal would hold x instead of b.
    dispatcher->Dispose();
    EXPECT_EQ(journal, "abc");

    const auto selfDisposing = SingleThreadDispatcher::Create();
    selfDisposing->Invoke([&] {
        // Called from its own action, Dispose cannot wait for that action to end. The test
        // therefore waits for the pool, and x, invoked afterwards, is refused.
        selfDisposing->Dispose();
        selfDisposing->Invoke(Note('x'));
    });
    base::ThreadPool::Shared().WaitUntilIdle();
    EXPECT_TRUE(selfDisposing->IsDisposed());
    EXPECT_EQ(journal, "abc");
    Step();
    EXPECT_THAT(Problems(), Contains(HasSubstr("disposed")));
}

TEST_F(DispatcherTest, TimersAndHeartbeatsOfAManualDispatcherWaitInItsQueue) {
    const auto dispatcher = ManualThreadDispatcher::Create(false);
    const auto heartBeat = dispatcher->GenerateHeartBeat();
    const auto ticks = heartBeat->HeartBeat().Subscribe(Note('.'));
    dispatcher->StartTimer(10ms, Note('a'))->RestartWithTime(150ms);
    dispatcher->StartTimer(10ms, Note('x'))->Cancel();

    Clock().Advance(150ms);
    base::ThreadPool::Shared().WaitUntilIdle();  // Where the timer's action passes on its way to the queue.
    // Two ticks fall in the first 150 ms and one in these 100 ms, with the timer's action queued
    // between them. The disposed heartbeat adds nothing in the second that follows.
    Clock().Advance(100ms);
    heartBeat->Dispose();
    Clock().Advance(1s);
    EXPECT_EQ(journal, "");
    dispatcher->ProcessQueue();
    EXPECT_EQ(journal, "..a.");

    // With true the creating thread's actions run at once, and those of other threads wait for
    // ProcessQueue.
    const auto owned = ManualThreadDispatcher::Create(true);
    OnOtherThread([&] { owned->Invoke(Note('x')); });
    owned->Invoke(Note('b'));
    ImmediateThreadDispatcher::Create()->Invoke(Note('c'));
    EXPECT_EQ(journal, "..a.bc");
    EXPECT_TRUE(owned->HasQueuedActions());
}

// Their timers and heartbeats hold them weakly, which a dispatcher of its own, outside a shared_ptr, would make throw;
// and so would a copy.
static_assert(!std::is_constructible_v<SingleThreadDispatcher, int, DispatcherFactories>);
static_assert(!std::is_constructible_v<ManualThreadDispatcher, bool, DispatcherFactories>);
static_assert(!std::is_constructible_v<ImmediateThreadDispatcher, DispatcherFactories>);
static_assert(test::Pinned<SingleThreadDispatcher> && test::Pinned<ManualThreadDispatcher> &&
              test::Pinned<ImmediateThreadDispatcher>);
// Held weakly by their heartbeat, and by the scene object that drives it.
static_assert(!std::is_constructible_v<PeriodicJobScheduler, std::shared_ptr<IHeartBeat>,
                                       std::shared_ptr<PeriodicJobSchedulerSettings>>);
static_assert(!std::is_default_constructible_v<EngineThreadDispatcherScript>);
static_assert(test::Pinned<PeriodicJobScheduler> && test::Pinned<EngineThreadDispatcherScript>);

TEST_F(DispatcherTest, EveryDispatcherWithoutAnEngineCanStartTimersAndHeartbeats) {
    const std::shared_ptr<ThreadDispatcherBase> dispatchers[] = {
        SingleThreadDispatcher::Create(), ManualThreadDispatcher::Create(true), ImmediateThreadDispatcher::Create()};
    for (const auto& dispatcher : dispatchers) {
        EXPECT_NO_THROW(dispatcher->StartTimer(1s, Note('x'))->Cancel());
        EXPECT_NO_THROW(dispatcher->GenerateHeartBeat()->Dispose());
    }
}

TEST_F(DispatcherTest, ATimerOfTheClockRunsItsActionOnAPoolThread) {
    const auto dispatcher = ImmediateThreadDispatcher::Create();
    std::promise<std::thread::id> fired;
    const auto timer = dispatcher->StartTimer(10ms, [&fired] { fired.set_value(std::this_thread::get_id()); });
    auto ran = fired.get_future();
    Clock().Advance(5ms);
    // The 50 ms are real time, in which an action started too early would show itself, while the 5
    // ms before them exist only on the test clock.
    EXPECT_EQ(ran.wait_for(50ms), std::future_status::timeout);
    Clock().Advance(10ms);
    ASSERT_EQ(ran.wait_for(10s), std::future_status::ready);
    EXPECT_NE(ran.get(), std::this_thread::get_id()) << "a long action would hold up the clock's other timers";
}

TEST_F(DispatcherTest, TheImmediateDispatcherHandsItsTimerFactoryTheActionItself) {
    struct HandDriven : ITimerFactory {
        std::shared_ptr<ITimer> CreateTimerBase(base::TimeSpan delay, Action action) override {
            return timer = std::make_shared<MockTimer>(delay, std::move(action));
        }
        std::shared_ptr<MockTimer> timer;
    };
    const auto factory = std::make_shared<HandDriven>();
    const auto dispatcher = ImmediateThreadDispatcher::Create({.timers = factory});
    dispatcher->StartTimer(1s, Note('a'));
    factory->timer->FakeUpdateDelay(2s);
    EXPECT_EQ(journal, "a");
}

// The delay must be exceeded, not just reached: with 2 s and steps of 1 s, the calls at 3 s and 4
// s fire. After Cancel an update is only logged. A restart counts from zero, so 1.5 s is passed on
// the second step.
TEST_F(DispatcherTest, AMockTimerFiresOnEveryCallOncePastItsDelay) {
    MockTimer timer(2s, Note('a'));
    for (int i = 0; i < 4; ++i) timer.FakeUpdateDelay(1s);
    timer.Cancel();
    timer.FakeUpdateDelay(1s);
    EXPECT_EQ(journal, "aa");
    EXPECT_THAT(Problems(), Contains(HasSubstr("timerStopped")));

    timer.RestartWithTime(1.5f);
    timer.FakeUpdateDelay(1s);
    EXPECT_EQ(journal, "aa");
    timer.FakeUpdateDelay(1s);
    EXPECT_EQ(journal, "aaa");
}

TEST_F(DispatcherTest, TheSchedulerMeasuresEachIntervalFromItsLastUpdate) {
    const auto heartBeat = std::make_shared<ManualHeartBeat>();
    const auto scheduler = PeriodicJobScheduler::Create(heartBeat, PeriodicJobSchedulerSettings::Builder{3s}.Build());
    const auto updates = scheduler->OnUpdate().Subscribe(Note('u'));
    // Handlers run in order of subscription: u is noted before this one throws, x never is, and
    // the scheduler still goes on to its next update.
    const auto failing = scheduler->OnUpdate().Subscribe(Fail);
    const auto skipped = scheduler->OnUpdate().Subscribe(Note('x'));
    // Each wait writes a dot before its tick, so a u belongs to the dot in front of it.
    const auto tickAfter = [&](std::initializer_list<int> waits) {
        journal.clear();
        for (const int seconds : waits) {
            Clock().Advance(std::chrono::seconds(seconds));
            journal += '.';
            heartBeat->Pump();
        }
        return journal;
    };

    EXPECT_TRUE(scheduler->Start(2s));
    EXPECT_FALSE(scheduler->Start());
    // The first update is due after the 2 s given to Start, and from then on the interval of 3 s
    // applies. 2 s are too few; 100 s more bring a single update, not one for each interval
    // missed. Counting begins again there, so the next comes after 2 s and 1 s more.
    EXPECT_EQ(tickAfter({1, 1, 2, 100, 2, 1}), "..u..u..u");
    EXPECT_THAT(Problems().front(), HasSubstr("RaiseOnUpdate() failed"));

    EXPECT_TRUE(scheduler->Stop());
    EXPECT_FALSE(scheduler->Stop());
    EXPECT_EQ(tickAfter({10}), ".");
    scheduler->SetInterval(1s);
    // Refused and reported, so the interval stays at 1 s. Start without a delay then updates on
    // the first tick, and again 1 s later.
    scheduler->SetInterval(0s);
    scheduler->Start();
    EXPECT_EQ(tickAfter({0, 0, 1}), ".u..u");

    scheduler->Dispose();
    EXPECT_EQ(tickAfter({10}), ".");
    EXPECT_EQ(scheduler->State(), PeriodicJobSchedulerState::Stopped);
    EXPECT_FALSE(PeriodicJobScheduler::Create(heartBeat, PeriodicJobSchedulerSettings::Builder{0s}.Build())->Start());
    EXPECT_THAT(Problems(), Contains(HasSubstr("Statement is not true. Interval > TimeSpan.Zero")));
    EXPECT_EQ(PeriodicJobSchedulerSettings::Builder().Build()->interval, 60s);
}

TEST_F(DispatcherTest, ARefusedSchedulerReportsEveryFailedCheckAndADisposedOneQuietlyHasNoInterval) {
    // Create accepts the nulls without throwing, and Start reports all four failed checks, not
    // just the first. Such a scheduler already counts as disposed.
    EXPECT_FALSE(PeriodicJobScheduler::Create(nullptr, nullptr)->Start());
    EXPECT_THAT(Problems(), ElementsAre(HasSubstr("not null. heartBeat"), HasSubstr("not null. settings"),
                                        HasSubstr("Statement is not true. settings.Interval > TimeSpan.Zero"),
                                        HasSubstr("Statement is not false. disposed")));

    const auto scheduler = PeriodicJobScheduler::Create(std::make_shared<ManualHeartBeat>(),
                                                        PeriodicJobSchedulerSettings::Builder{3s}.Build());
    EXPECT_EQ(scheduler->Interval(), 3s);
    scheduler->Dispose();
    EXPECT_EQ(scheduler->Interval(), 0s);
    // Still the four from the first scheduler: asking a disposed one for its interval reports
    // nothing.
    EXPECT_EQ(Problems().size(), 4u);
}

}  // namespace
}  // namespace Qorva
