/*
 * Carries the climber from waiting, through the jump to the first rock, to the tumble after a
 * fall. Each state calls AllowExit when its work is done, and the base class fires the trigger in
 * a later update. Only HandleInitialize withdraws that permission, so these states count on one
 * visit per initialization.
 */
#include "game/scene/climber/TumbakStates.h"

#include "framework/utils/GameObjectExtensions.h"
#include "game/scene/Feedback.h"
#include "game/scene/climber/TumbakUtils.h"
#include "platform/engine/physics/RigidBody.h"

namespace GameScene {

using Hand = TumbakView::Hand;

namespace {

constexpr float kFallTorque = 250;

}  // namespace

void TumbakStateIdle::HandleStateEnter() {
    _stateChanges = Context->OnGameStateChanged.Subscribe([this](GameState_t state) { HandleGameStateChanged(state); });
    HandleGameStateChanged(Context->GameState());  // Play may have been tapped in the frame that made the climber.
}

void TumbakStateIdle::HandleGameStateChanged(GameState_t newState) {
    if (newState == GameState_t::Climbing) AllowExit();
}

void TumbakStateJumpToStart::HandleStateEnter() {
    Rock* rock = TumbakUtils::GetClosestRockToTumbakHand(*View, Hand::Left).rock;
    VeskEngineCore::Assertions::VerifyNotNull(rock, "Rock closest to tumbak's left hand");
    // Marked at once, so a later grab of the starting rock earns no points.
    rock->MarkAsVisited();
    Context->SetCurrentRock(rock);
    View->ShowJumpAnimation();

    const glm::vec3 position = rock->GetTransform().Position();
    View->TranslateHandToPosition(
        Hand::Left, position, [this, position] { HandleArrival(position); }, TumbakView::kTumbakSnapSpeed);
    PlayHaptic(engine::Haptic::Selection);
}

void TumbakStateJumpToStart::HandleArrival(const glm::vec3& rockPosition) {
    // Passing false gives one point, no bonus and a streak of 0.
    Context->AddScoreIncrementingAction(false);
    // The locked hand is the pivot of the swing, so it must be set before the exit leads on to
    // climbing.
    View->SetLockedHand(Hand::Left);
    AllowExit();
    View->GetTumbakVFX().PlayGrabVFX(rockPosition, false, true);
}

void TumbakStateFall::HandleStateEnter() {
    // Stops the clock of the context, so the tumble adds nothing to the time spent.
    Context->SetGameState(GameState_t::LoseScreen);
    View->ShowFallAnimation();
    auto& body = VeskEngineCore::GetOrAddComponent<engine::RigidBody>(View->GetGameObject());
    body.SetEnabled(true);
    // Uses the same signs as the swing in TumbakView::Update, negative for the right hand, so the
    // body keeps turning the way it swung.
    body.AddTorque(View->LockedHand() == Hand::Right ? -kFallTorque : kFallTorque);
    AllowExit();
}

}  // namespace GameScene
