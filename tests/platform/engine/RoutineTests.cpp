#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Prefab.h"
#include "tests/support/AppTest.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using base::Routine;
using testing::ElementsAre;

struct Runner : Component {};

class Routines : public test::AppTest {
protected:
    void Mark() { frames.push_back(Time::FrameCount()); }

    Routine EveryKindOfWait() {
        Mark();
        co_yield base::NextFrame();
        Mark();
        co_yield base::WaitForEndOfFrame();
        Mark();
        co_yield Sleep(0.49f);
        const auto released = base::WaitUntil([] { return Time::FrameCount() == 40; });
        co_yield released;
        Mark();
        const RoutineHandle other = runner->StartRoutine(Sleep(0));
        co_yield other.Finished();
    }

    Routine Sleep(float seconds) {
        co_yield base::WaitForSeconds(seconds);
        Mark();
    }

    Routine After(std::function<void()> action, std::shared_ptr<int> /*held*/) {
        co_yield base::NextFrame();
        action();
        co_yield base::NextFrame();
        Mark();
    }

    Handle<Runner> runner = GameObject::Create("runner").AddComponent<Runner>();
    std::vector<int> frames;
};

TEST_F(Routines, ResumeWhenTheirWaitIsOver) {
    const RoutineHandle routine = runner->StartRoutine(EveryKindOfWait());
    EXPECT_THAT(frames, ElementsAre(0));
    Step(45);
    EXPECT_THAT(frames, ElementsAre(0, 1, 1, 31, 40, 41));
    EXPECT_FALSE(routine.IsRunning());
}

TEST_F(Routines, CountGameTimeWhileDelaysCountUnpausedRealTime) {
    runner->StartRoutine(Sleep(1));
    const auto delay = MainThread::Delay(2s);

    App().SetPaused(true);
    Clock().Advance(1h);
    App().SetPaused(false);
    Time::SetScale(0);
    StepFor(1500ms);
    EXPECT_FALSE(delay.IsDone());

    Time::SetScale(1);
    Clock().Advance(5s);
    Step();
    EXPECT_EQ(Time::DeltaTime(), Time::kMaxDeltaTime);
    EXPECT_TRUE(delay.IsSucceeded());
    EXPECT_TRUE(frames.empty());
}

TEST_F(Routines, StopWithAnOwnerThatNeverWoke) {
    struct Meddler : Component {
        void Awake() override {
            GameObject& child = GetGameObject().Child(0);
            child.GetComponent<Runner>()->StartRoutine(std::move(routine));
            DestroyImmediate(child);
        }
        Routine routine;
    };
    Prefab("root", [this](GameObject& root) {
        root.AddComponent<Meddler>().routine = Sleep(0);
        root.AddChild("child").AddComponent<Runner>();
    }).Instantiate();
    Step(2);
    EXPECT_TRUE(frames.empty());
}

TEST_F(Routines, CanBeEndedFromInsideAndThenReleaseWhatTheyHold) {
    RoutineHandle routine;
    const std::function<void()> endings[] = {[&] { routine.Stop(); }, [] { throw base::Exception("oops"); },
                                             [&] {
                                                 runner->GetGameObject().SetActive(false);
                                                 runner->GetGameObject().SetActive(true);
                                             },
                                             [&] { DestroyImmediate(runner->GetGameObject()); }};
    for (const auto& ending : endings) {
        const auto held = std::make_shared<int>();
        routine = runner->StartRoutine(After(ending, held));
        Step(3);
        EXPECT_TRUE(frames.empty());
        EXPECT_EQ(held.use_count(), 1);
    }
    EXPECT_THAT(Problems(), ElementsAre("Exception: oops"));
}

}  // namespace
}  // namespace engine
