/*
 * Checks how serial and parallel groups of start-up steps react when a step finishes, fails, is
 * cancelled, throws, hangs or is null. The steps are finished by hand through a completion source,
 * and stepped time drives the time-outs. A group mostly succeeds whatever its steps do, so the
 * tests look at which steps were started and what was logged. The fixture's two groups point to
 * the same three steps, so a flag set on a step shows in both.
 */
#include "framework/startup/InitializableGroup.h"

#include <gmock/gmock.h>

#include "framework/logging/DebugLog.h"
#include "tests/support/AppTest.h"

namespace {

using namespace VeskEngineCore;
using namespace testing;
using namespace std::chrono_literals;

struct ManualStep final : IInitializable {
    explicit ManualStep(std::string stepName) : name(std::move(stepName)) {}

    base::Task<> InitializeAsync() override {
        started = true;
        // Throws out of the call itself, before there is a task, which the groups treat
        // differently from a returned task that faults.
        if (throws) throw base::Exception("at once");
        return end.GetTask();
    }
    std::string GetName() const override { return name; }

    std::string name;
    base::TaskCompletionSource<> end;
    bool started = false;
    bool throws = false;
};

struct InitializableGroupTest : test::AppTest {
    // Declared before the groups, which are given their addresses, so the steps are destroyed
    // after them.
    ManualStep a{"A"}, b{"B"}, c{"C"};
    InitializableSerialGroup serial{"Serial", {&a, &b, &c}, LogChannels::START_UP};
    InitializableParallelGroup parallel{"Parallel", {&a, &b, &c}, LogChannels::START_UP};
};

TEST_F(InitializableGroupTest, SerialStepsEachGetTheWholeTimeOutAndAFaultGoesUnlogged) {
    const auto run = serial.InitializeAsync();
    StepFor(9s);
    EXPECT_FALSE(b.started);
    a.end.TrySetError(base::MakeError("broken"));
    a.end = {};  // Nothing but the group holds the faulted task now, so a fault left unread would be reported.
    // The two waits add up to 18 s, which passes only if B gets a fresh 10 s instead of what A
    // left over.
    StepFor(9s);
    // C is finished before it starts, so cancelling B lets the run go through C to its end without
    // another frame.
    c.end.TrySetResult();
    b.end.TrySetCanceled();

    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_TRUE(c.started);
    EXPECT_THAT(Problems(), IsEmpty());
}

TEST_F(InitializableGroupTest, ATimeOutCompletesTheSerialGroupAndSkipsTheRest) {
    const auto run = serial.InitializeAsync();
    StepFor(10s);
    // Finishing A after its time-out must not set the group going again.
    a.end.TrySetResult();

    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_FALSE(b.started);
    EXPECT_THAT(Problems(), ElementsAre("Initialization timed out waiting for: A"));
}

TEST_F(InitializableGroupTest, AStepThatThrowsFaultsASerialGroupButEndsAParallelOneQuietly) {
    a.end.TrySetResult();
    b.throws = true;

    EXPECT_EQ(base::MessageOf(serial.InitializeAsync().Error()), "at once");
    EXPECT_TRUE(parallel.InitializeAsync().IsSucceeded());
    // Holds for both runs: the serial group ended at B, and the parallel one stopped starting
    // steps when B threw.
    EXPECT_FALSE(c.started);
    EXPECT_THAT(Problems(), IsEmpty());
}

TEST_F(InitializableGroupTest, ANullEntryIsLoggedAndSkipped) {
    a.end.TrySetResult();
    InitializableSerialGroup group("Holes", {nullptr, &a}, LogChannels::START_UP);
    // One null comes in the list and another is added afterwards, yet a single message is expected
    // and A still runs.
    group.AddInitializable(nullptr);

    EXPECT_TRUE(group.InitializeAsync().IsSucceeded());
    EXPECT_TRUE(a.started);
    EXPECT_THAT(Problems(), ElementsAre("Initializable object list in group Holes has a null object"));
}

TEST_F(InitializableGroupTest, AStepAddedWhileTheGroupRunsWaitsForTheNextRun) {
    struct AddingStep final : IInitializable {
        base::Task<> InitializeAsync() override {
            group->AddInitializable(added);
            return base::CompletedTask();
        }
        std::string GetName() const override { return "Adding"; }

        InitializableGroup* group = nullptr;
        IInitializable* added = nullptr;
    };
    // Finished in advance, so a run that includes C can succeed at once.
    c.end.TrySetResult();
    AddingStep adding;
    InitializableSerialGroup serialGroup("Growing", {&adding}, LogChannels::START_UP);
    InitializableParallelGroup parallelGroup("Growing", {&adding}, LogChannels::START_UP);
    for (InitializableGroup* group : std::initializer_list<InitializableGroup*>{&serialGroup, &parallelGroup}) {
        adding.group = group;
        adding.added = &c;
        c.started = false;
        EXPECT_TRUE(group->InitializeAsync().IsSucceeded());
        EXPECT_FALSE(c.started);
        // The second run calls the adding step again; with null it does not append C a second
        // time.
        adding.added = nullptr;
        EXPECT_TRUE(group->InitializeAsync().IsSucceeded());
        EXPECT_TRUE(c.started);
    }
}

TEST_F(InitializableGroupTest, ParallelStepsStartTogetherAndShareOneTimeOut) {
    // The value acts as milliseconds here: 500 ends the group after the 400 ms and 100 ms stepped
    // below.
    parallel.SetTimeoutSeconds(500);
    const auto run = parallel.InitializeAsync();
    EXPECT_TRUE(c.started);
    a.end.TrySetResult();
    StepFor(400ms);
    EXPECT_FALSE(run.IsDone());
    StepFor(100ms);

    EXPECT_TRUE(run.IsSucceeded());
    // Both B and C are unfinished, but the group logs one message for itself and none for each
    // step.
    EXPECT_THAT(Problems(), ElementsAre("Initialization timed out waiting for one or more tasks in: group Parallel"));
}

}  // namespace
