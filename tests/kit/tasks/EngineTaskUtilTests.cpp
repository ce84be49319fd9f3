/*
 * Runs coroutines in the engine loop and checks the tasks that stand for them. Starting one takes
 * it to its first yield, and later steps or pumps resume it until it ends, throws or is canceled
 * through its token. One runner object drives them and is created on demand. The tests also cover
 * the limit on running coroutines, the effect of Cleanup, and the opposite direction, where a
 * routine waits for a task.
 */
#include "kit/tasks/EngineTaskUtil.h"

#include "platform/engine/scene/GameObject.h"
#include "tests/support/AppTest.h"

namespace Qorva::EngineTaskUtil {
namespace {

using namespace std::chrono_literals;
using EngineTasks = test::AppTest;

// The count rises when the loop resumes after a yield, not on the first run up to it. A routine
// that is started and stepped once therefore has a count of 1.
base::Routine Count(int* steps) {
    for (;; ++*steps) co_yield base::NextFrame();
}

base::Routine WaitThenThrow() {
    co_yield base::WaitForSeconds(1);
    throw base::Exception("thrown");
}

// Yields another routine, so that the wait and the exception have to pass through an outer one.
base::Routine Nest(base::Routine inner) {
    co_yield std::move(inner);
}

TEST_F(EngineTasks, ATaskEndsAsItsRoutineDoes) {
    EXPECT_TRUE(RunEngineCoroutine(base::Routine()).IsSucceeded());
    const auto task = RunEngineCoroutine(Nest(WaitThenThrow()));
    // The routine waits one second: after 900 ms it is still waiting, and after 1100 ms it has
    // thrown.
    StepFor(900ms);
    EXPECT_FALSE(task.IsDone());
    StepFor(200ms);
    EXPECT_EQ(base::MessageOf(task.Error()), "thrown");
    EXPECT_THAT(Problems(), testing::IsEmpty());
}

TEST_F(EngineTasks, CancellingEndsTheTaskAtOnceAndTheRoutineBeforeItsNextStep) {
    int steps = 0;
    const base::CancellationTokenSource cancellation;
    const auto task = RunEngineCoroutine(Count(&steps), cancellation.Token());
    Step();
    PumpEngineCoroutines();
    cancellation.Cancel();
    // The task is canceled without another step. The routine itself is not resumed again, so the
    // count stays at 2, one from Step and one from the pump.
    EXPECT_TRUE(task.IsCanceled());
    // A token that is already canceled gives a canceled task, and its routine adds nothing to the
    // count.
    EXPECT_TRUE(RunEngineCoroutine(Count(&steps), cancellation.Token()).IsCanceled());
    Step(2);
    EXPECT_EQ(steps, 2);
}

base::Routine Record(std::vector<char>* order, char name) {
    for (;;) {
        co_yield base::NextFrame();
        order->push_back(name);
    }
}

TEST_F(EngineTasks, APumpStepsTheRoutinesInTheOrderTheyWereStartedWhereverTheyLieInMemory) {
    std::vector<char> order;
    const base::CancellationTokenSource first;
    RunEngineCoroutine(Record(&order, 'x'), first.Token());
    RunEngineCoroutine(Record(&order, 'b'));
    Step();
    first.Cancel();
    Step();
    // The next routine's state may well take the place that the cancelled one's had, before the second's.
    RunEngineCoroutine(Record(&order, 'c'));
    Step();
    // Forgets the earlier steps, so that the order below comes from a single pump.
    order.clear();
    PumpEngineCoroutines();
    EXPECT_EQ(order, (std::vector{'b', 'c'}));
}

TEST_F(EngineTasks, TheirNumberIsLimitedUntilCleanupStopsThem) {
    int steps = 0;
    const base::CancellationTokenSource cancellation;
    const auto first = RunEngineCoroutine(Count(&steps), cancellation.Token());
    // Starts at 1 because the first routine already takes one of the 256 places. The next one is
    // refused with a faulted task.
    for (int i = 1; i < 256; ++i) RunEngineCoroutine(Count(&steps));
    EXPECT_EQ(base::MessageOf(RunEngineCoroutine(Count(&steps)).Error()), "Too many Engine coroutines are created.");
    // Waiting for a task takes a place as well, so at the limit there is no coroutine to return.
    EXPECT_FALSE(ToEngineCoroutine(first));
    EXPECT_THAT(Problems(), testing::Contains(testing::HasSubstr("Too many Engine coroutines are created 256")));

    // Stops the routines and frees their places. The count of 1 after the next step comes from the
    // new routine alone.
    Cleanup();
    RunEngineCoroutine(Count(&steps));
    Step();
    EXPECT_EQ(steps, 1);
    // Stopping a routine does not end its task, which stays pending until its token cancels it.
    EXPECT_FALSE(first.IsDone());
    cancellation.Cancel();
    EXPECT_TRUE(first.IsCanceled());
}

TEST_F(EngineTasks, TheRunnerIsOneObjectThatIsMadeAgainOnceItIsGone) {
    // Instance only looks for the runner; GetOrCreateInstance is what makes it.
    EXPECT_FALSE(EngineTaskRunnerComponent::Instance());
    auto& runner = EngineTaskRunnerComponent::GetOrCreateInstance();
    EXPECT_EQ(&EngineTaskRunnerComponent::GetOrCreateInstance(), &runner);
    EXPECT_EQ(runner.GetGameObject().Name(), "Engine Task Runner");

    EngineTaskRunnerComponent::Cleanup();
    EXPECT_FALSE(EngineTaskRunnerComponent::Instance());
    int steps = 0;
    const auto running = RunEngineCoroutine(Count(&steps));
    engine::Destroy(EngineTaskRunnerComponent::Instance()->GetGameObject());
    Step();
    EXPECT_FALSE(EngineTaskRunnerComponent::Instance()) << "the engine destroyed its object";
    // Losing the runner leaves the task pending, just as Cleanup does.
    EXPECT_FALSE(running.IsDone());
    EXPECT_EQ(EngineTaskRunnerComponent::GetOrCreateInstance().GetGameObject().Name(), "Engine Task Runner");
}

TEST_F(EngineTasks, ARoutineWaitsForATaskOrItsTimeOut) {
    const base::TaskCompletionSource<> work;
    const auto patient = *ToEngineCoroutine(work.GetTask());
    // The time out ends only this routine's waiting. The work goes on, and the routine without a
    // limit keeps waiting for it.
    const auto impatient = *ToEngineCoroutine(work.GetTask(), 1s);
    StepFor(900ms);
    EXPECT_TRUE(impatient.IsRunning());
    StepFor(200ms);
    EXPECT_TRUE(patient.IsRunning() && !impatient.IsRunning());
    // A canceled task ends the wait as well as a successful one.
    work.TrySetCanceled();
    Step();
    EXPECT_FALSE(patient.IsRunning());
}

}  // namespace
}  // namespace Qorva::EngineTaskUtil
