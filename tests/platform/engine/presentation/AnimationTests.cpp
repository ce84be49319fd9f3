/*
 * Runs curves, tweens, animators and a rigid body over counted frames and compares the results
 * with worked values. A frame is 1/60 of a second, so Step(15) is a quarter of one. Callbacks and
 * state behaviours append to one list of notes, whose order shows what ran and how often.
 */
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/Tween.h"
#include "platform/engine/physics/RigidBody.h"
#include "tests/support/AppTest.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

class Animation : public test::AppTest {
protected:
    // Quits before the fixture is destroyed: a state left at that point notes its exit, and notes
    // would be gone before the base class is.
    void TearDown() override { Quit(); }
    auto Note(std::string what) {
        return [this, what] { notes.push_back(what); };
    }

    GameObject& object = GameObject::Create("Object");
    glm::vec3& position = object.GetTransform().localPosition;
    std::vector<std::string> notes;
};

struct Noting : StateBehaviour {
    Noting(std::vector<std::string>& into, std::string stateName) : notes(into), name(std::move(stateName)) {}
    void OnStateEnter(Animator&) override { notes.push_back("enter " + name); }
    void OnStateUpdate(Animator&) override { notes.push_back(name); }
    void OnStateExit(Animator&) override { notes.push_back("exit " + name); }

    std::vector<std::string>& notes;
    std::string name;
};

TEST(Curve, EasesBetweenKeysAndWrapsOutsideThem) {
    Curve curve{{1, 0}, {2, 4}, {3, 0}};
    // Between keys the ease is 3t² - 2t³: at 1.25, t is 0.25, which gives 0.15625 of 4, or 0.625.
    // Outside the keys the nearest one holds.
    for (auto [time, value] : {std::pair{0.f, 0.f}, {1.25f, 0.625f}, {2, 4}, {2.5f, 2}, {4, 0}})
        EXPECT_FLOAT_EQ(curve.Evaluate(time), value) << time;
    curve.preWrap = curve.postWrap = WrapMode::Loop;
    // The keys span 2 seconds, so 0 wraps to 2 and 5.25 to 1.25.
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 4);
    EXPECT_FLOAT_EQ(curve.Evaluate(5.25f), 0.625f);
    EXPECT_FLOAT_EQ(Curve::Linear({{0, 0}, {2, 8}, {3, 0}}).Evaluate(0.5f), 2);
}

TEST_F(Animation, ATweenEasesToItsGoalAndCompletesOnce) {
    const Tween tween = Tween::Move(object, {8, 0, 0}, 0.5f).SetDelay(0.25f).OnComplete(Note("done"));
    Step(15);
    EXPECT_NEAR(position.x, 0, 0.01f);
    Step(15);
    // Half of the 0.5 seconds is over, and the ease slows towards the end: 8 * (1 - 0.5²) = 6.
    EXPECT_NEAR(position.x, 6, 0.01f);
    Step(15);
    EXPECT_EQ(position.x, 8);
    EXPECT_FALSE(tween.IsRunning());
    Step(5);
    EXPECT_THAT(notes, ElementsAre("done"));
}

TEST_F(Animation, ATweenDoesNotCompleteOnceKilledOrWithoutItsTarget) {
    GameObject& doomed = object.AddChild("Doomed");
    Tween::LocalMoveY(doomed, 1, 0.1f).OnComplete(Note("doomed"));
    const Tween killed = Tween::LocalMoveY(object, 1, 0.1f).OnComplete(Note("killed"));
    // With no duration it completes long before the other two could, so its callback can still
    // stop them.
    Tween::Value(object, 0, 1, 0, [](float) {}).OnComplete([&] {
        Destroy(doomed);
        killed.Kill();
        Tween::Scale(object, 0, 1, 0.1f).OnComplete(Note("started by a callback"));
    });
    StepFor(1s);
    EXPECT_THAT(notes, ElementsAre("started by a callback"));
    EXPECT_LT(position.y, 1);
}

TEST_F(Animation, ATriggerWaitsForAStateThatUsesItAndIsThenUsedUp) {
    auto& animator = object.AddComponent<Animator>();
    for (const char* name : {"A", "B", "C"}) animator.AddState(name).AddBehaviour<Noting>(notes, name);
    animator.AddTransition({"A", "B", "Go"});
    animator.AddTransition({"B", "C", "Later"});
    animator.AddTransition({"", "A", "Home"});

    // "Later" is set in A, which has no use for it, and waits until B takes it to C. Back in B it
    // is used up, so B stays.
    for (const char* trigger : {"Later", "Go", "", "Home", "Go", ""}) {
        animator.SetTrigger(trigger);
        Step();
    }
    // The object still gets one update in the next frame, which is the third B before the exit.
    Destroy(object);
    Step();
    EXPECT_THAT(notes, ElementsAre("enter A", "A", "exit A", "enter B", "B", "exit B", "enter C", "C", "exit C",
                                   "enter A", "A", "exit A", "enter B", "B", "B", "B", "exit B"));
}

TEST_F(Animation, AClipRunsEachEventOncePerPassAndBlendsIntoTheNextState) {
    auto& animator = object.AddComponent<Animator>();
    animator.AddState(
        "Once", AnimationClip(0.5f).MoveX(object, {{0, 0}, {0.5f, 2}}).At(0.5f, Note("end")).At(0, Note("start")));
    animator.AddState("Loop", AnimationClip(0.4f, WrapMode::Loop).MoveX(object, 4).At(0.1f, Note("beat")));
    animator.AddTransition({.from = "Once", .to = "Loop", .blendSeconds = 0.5f});

    Step(45);
    // Once ends at 0.5 with x at 2, and at 0.75 the blend towards 4 is halfway.
    EXPECT_NEAR(position.x, 3, 0.01f);
    Step(45);
    EXPECT_EQ(position.x, 4);
    // By 1.5 seconds Loop has run for 1, with beats at 0.1, 0.5 and 0.9.
    EXPECT_THAT(notes, ElementsAre("start", "end", "beat", "beat", "beat"));

    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(position.x, 0);
}

TEST_F(Animation, ATweenThatAnAnimatorStartsMovesInThatFrame) {
    Tween::Value(object, 0, 1, 1, [](float) {});
    PlayClip(object, AnimationClip(1).At(0, [this] { Tween::LocalMoveY(object, 1, 1); }));
    Step();
    EXPECT_GT(position.y, 0);
}

TEST_F(Animation, ABodyFallsAndTumblesAboutItsCentreOfMass) {
    auto& body = object.AddComponent<RigidBody>();
    body.centerOfMass = {0, -1};
    body.AddTorque(-100);
    Step(60);

    const glm::vec2 center = object.GetTransform().TransformPoint({0, -1, 0});
    // The centre starts at -1 and falls 9.81 / 2 in one second, straight down although the object
    // turns around it.
    EXPECT_NEAR(glm::distance(center, {0, -1 - 9.81f / 2}), 0, 0.01f);
    EXPECT_NEAR(AngleZ(object.GetTransform().Rotation()), glm::degrees(-2.0f), 0.1f);
}

}  // namespace
}  // namespace engine
