#include "kit/coroutines/engine/EngineCoroutines.h"

#include "kit/foundation/dispatch/ManualThreadDispatcher.h"
#include "platform/engine/scene/Scene.h"
#include "tests/support/AppTest.h"
#include "tests/support/Pinned.h"

namespace Qorva {
namespace {

using namespace std::chrono_literals;

CoroutineEnumerator Count(int* steps, CoroutineYield wait, CoroutineName = "Tests.Count") {
    ++*steps;
    co_yield std::move(wait);
    ++*steps;
}

// Its engine routine reports back to it weakly, which a copy would not hear.
static_assert(test::Pinned<YieldInstructionWrapper>);

class EngineCoroutineAdapters : public test::AppTest {
protected:
    const std::shared_ptr<ICoroutineAdapter> adapter = EngineCoroutines::CreateAdapter();
    const std::shared_ptr<Coroutines> coroutines =
        std::make_shared<Coroutines>(ManualThreadDispatcher::Create(true), std::vector{adapter});
    int steps = 0;
};

TEST_F(EngineCoroutineAdapters, NothingIsAWaitOfOneFrame) {
    coroutines->Begin(Count(&steps, nullptr));
    EXPECT_EQ(steps, 1);
    Step();
    EXPECT_EQ(steps, 2);
}

TEST_F(EngineCoroutineAdapters, AStoppedRoutineStopsItsEngineWaitWithoutACallback) {
    int ended = 0;
    const auto counting = YieldInstructionWrapper::CoroutineEnded().Subscribe([&](const auto&) { ++ended; });
    const auto routine = coroutines->Begin(Count(&steps, base::WaitForSeconds(1)));
    StepFor(500ms);
    routine->Stop();
    StepFor(1s);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(ended, 0);

    coroutines->Begin(Count(&steps, base::WaitForSeconds(1)));
    StepFor(1100ms);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(ended, 1);
}

TEST_F(EngineCoroutineAdapters, TheStartOfAnEngineRoutineIsAnnouncedBeforeItsFirstStep) {
    std::string order;
    const auto announced = YieldInstructionWrapper::CoroutineStarted().Subscribe(
        [&](const engine::RoutineHandle& started) { order += started.IsRunning() ? "started " : "not running "; });
    adapter->Convert(base::Wait(base::WaitUntil([&] {
        order += "stepped";
        return true;
    })));
    EXPECT_EQ(order, "started stepped");
}

TEST_F(EngineCoroutineAdapters, AWaitFinishedNowEndsAtOnceAndOnce) {
    int started = 0, notified = 0;
    const auto counting = YieldInstructionWrapper::CoroutineStarted().Subscribe([&](const auto&) { ++started; });
    const auto wait = std::dynamic_pointer_cast<YieldInstructionWrapper>(adapter->Convert(base::WaitForSeconds(10)));
    ASSERT_TRUE(wait);
    wait->NotifyWhenDone([&] { ++notified; }, nullptr);
    EXPECT_EQ(started, 1);
    wait->FinishNow();
    EXPECT_TRUE(wait->IsDone());
    EXPECT_EQ(notified, 1);
    StepFor(11s);
    EXPECT_EQ(notified, 1) << "the engine's wait was stopped";
}

TEST_F(EngineCoroutineAdapters, WhatIsNotAnEngineWaitIsLeftToTheScheduler) {
    EXPECT_FALSE(adapter->Convert(base::CompletedTask()));
    EXPECT_FALSE(engine::Scenes::FindObject("Engine Coroutine Runner"));
    coroutines->Begin(Count(&steps, base::CompletedTask()));
    EXPECT_EQ(steps, 2);
}

TEST_F(EngineCoroutineAdapters, DisposingDestroysTheRunnerAtTheNextOpportunity) {
    coroutines->Begin(Count(&steps, nullptr));
    ASSERT_TRUE(engine::Scenes::FindObject("Engine Coroutine Runner"));
    coroutines->Dispose();
    EXPECT_TRUE(engine::Scenes::FindObject("Engine Coroutine Runner"));
    Step();
    EXPECT_FALSE(engine::Scenes::FindObject("Engine Coroutine Runner"));
}

TEST_F(EngineCoroutineAdapters, TheEngineDrivesARoutineWithoutStartingItTwice) {
    const auto routine = coroutines->Begin(Count(&steps, base::WaitForSeconds(1)));
    auto& host = engine::GameObject::Create("Host").AddComponent<YieldRunner>();
    const auto driving = host.StartRoutine(EngineCoroutines::ToEngine(coroutines, routine));
    EXPECT_EQ(steps, 1);
    StepFor(1s);
    EXPECT_EQ(steps, 2);
    Step();
    EXPECT_FALSE(driving.IsRunning());

    const auto fresh = host.StartRoutine(EngineCoroutines::ToEngine(coroutines, Count(&steps, nullptr)));
    EXPECT_EQ(steps, 3);
    Step(2);
    EXPECT_FALSE(fresh.IsRunning());
    EXPECT_EQ(steps, 4);
}

}  // namespace
}  // namespace Qorva
