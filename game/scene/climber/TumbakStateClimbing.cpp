/*
 * Plays the climb: each tap is judged by the distance from the free hand to the closest rock, and
 * leads to a grab or a fall. A grab books the rock and its points at once, but the swing passes to
 * the new hand only when the hand arrives. A fall, from a missed tap or a crumbling rock, sets the
 * trigger and allows the exit, which the base class then carries out. For new players the update
 * also stops the swing at a perfect moment and waits for the tap.
 */
#include "game/scene/climber/TumbakStateClimbing.h"

#include "framework/services/PrefabLoader.h"
#include "game/data/AppConstants.h"
#include "game/data/AppDataModels.h"
#include "game/data/UserDataModels.h"
#include "game/scene/Feedback.h"
#include "game/scene/climber/TumbakUtils.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Camera.h"

namespace GameScene {

using engine::Haptic;
using Hand = TumbakView::Hand;
using TumbakUtils::ClosestRock;

namespace {

constexpr float kFtueHandBelowCamera = 1.6f;

const Data::ScoreStreakDataWrapper& StreakData() {
    return Data::AppDataModels::Instance()->ScoreStreakData();
}

float ReachOf(const Rock& rock) {
    return TumbakStateClimbing::kRockRadiusMultiplier * rock.RockRadius();
}

// A rock of radius 2 has a reach of 3; at 20 percent a grab is perfect below a distance of 0.6.
// Visited rocks can't give one, so going back and forth doesn't build a streak.
bool IsPerfect(const ClosestRock& closest) {
    return closest.rock && !closest.rock->Visited() &&
           closest.distance < ReachOf(*closest.rock) * StreakData().PerfectGrabRadiusPercent() / 100;
}

void PlayGrabSound(bool isPerfect, int streakNumber) {
    PlaySound(isPerfect ? Sounds::ForStreak(streakNumber) : Sounds::kGrab);
    PlayHaptic(isPerfect ? Haptic::SoftImpact : Haptic::MediumImpact);
}

}  // namespace

void TumbakStateClimbing::HandleInitialize() {
    TumbakStateWithExit::HandleInitialize();
    ReleaseFtueHand();
    _prevFtueRockId = -1;
    _isHandTravelling = false;
}

void TumbakStateClimbing::HandleStateEnter() {
    const Rock* rock = Context->CurrentRock();
    View->SetRotationEnabled(true, rock ? rock->RockData().SwingSpeedDegreesPerSecond : 0);
    // The context forwards only the current rock's crumbling, so this one subscription serves the
    // whole climb.
    _crumbling = Context->OnCurrentRockCrumbled.Subscribe([this](Rock&) { TumbakFall(); });
}

void TumbakStateClimbing::HandleStateUpdate() {
    // Taps made during the travel are dropped, not queued.
    if (_isHandTravelling || CanExitState()) return;
    if (IsFtueHandDue())
        ShowFtueHand();
    else if (engine::Input::WasPressed())
        HandleTap();
}

void TumbakStateClimbing::HandleStateExit() {
    View->SetRotationEnabled(false, 0);
    _crumbling.Reset();
    ReleaseFtueHand();
}

void TumbakStateClimbing::HandleTap() {
    ReleaseFtueHand();
    const ClosestRock closest = TumbakUtils::GetClosestRockToTumbakHand(*View, View->FreeHand());
    // The reach itself still counts as a grab, while the perfect limit is exclusive.
    if (!closest.rock || closest.distance > ReachOf(*closest.rock))
        TumbakFall();
    else
        Grab(*closest.rock, IsPerfect(closest));
}

void TumbakStateClimbing::Grab(Rock& rock, bool isPerfect) {
    // Comes before the travel, so a rock that crumbles while the hand is on its way already makes
    // the climber fall.
    Context->SetCurrentRock(&rock);
    if (!rock.Visited()) {
        Context->AddScoreIncrementingAction(isPerfect);
        // Reads the streak that the line above has just updated. A bonus of 3 earns 4, and the
        // floor keeps every first visit worth at least 1.
        Context->AddSoftCurrency(std::max(StreakData().GetBonusForStreak(Context->ScoreStreak()) + 1, 1));
    }
    PlayGrabSound(isPerfect, Context->ScoreStreak());

    const Hand hand = View->FreeHand();
    const glm::vec3 position = rock.GetTransform().Position();
    _isHandTravelling = true;
    // The swing would turn the body during the move and carry the hand past the rock.
    View->SetRotationEnabled(false, 0);
    View->TranslateHandToPosition(
        hand, position, [this, target = engine::Handle(rock), hand] { HandleArrival(*target, hand); },
        TumbakView::kTumbakSnapSpeed);
    View->GetTumbakVFX().PlayGrabVFX(position, isPerfect, View->LockedHand() != Hand::Right);
}

void TumbakStateClimbing::HandleArrival(Rock& rock, Hand hand) {
    // Cleared before the early return, so the flag doesn't outlast the travel.
    _isHandTravelling = false;
    if (CanExitState()) return;  // The rock has crumbled meanwhile.
    // Marked only on arrival, because Grab needs to see the rock as unvisited to award its points.
    rock.MarkAsVisited();
    View->SetLockedHand(hand);
    View->SetRotationEnabled(true, rock.RockData().SwingSpeedDegreesPerSecond);
}

void TumbakStateClimbing::TumbakFall() {
    PlaySound(Sounds::kFail);
    PlayHaptic(Haptic::Failure);
    // Also ends the context's subscription to the rock, so its later crumbling can't cause a
    // second fall. The locked hand stays set, and the fall state reads it to choose the spin.
    Context->SetCurrentRock(nullptr);
    _conditionalNextStateTrigger = kNextStateLose;
    AllowExit();
}

bool TumbakStateClimbing::IsFtueHandDue() const {
    using namespace Data::AppConstants;
    if (_showingFtueHand || Data::UserDataModels::Instance()->UserData().NumRoundsPlayed() >= FTUENumRounds)
        return false;
    if (!Context->CurrentRock() || Context->CurrentRock()->RockId() >= FTUENumRocks) return false;
    const ClosestRock closest = TumbakUtils::GetClosestRockToTumbakHand(*View, View->FreeHand());
    // Holds the swing only for a rock with a higher id than the last one shown, so each stop
    // happens once.
    return IsPerfect(closest) && closest.rock->RockId() > _prevFtueRockId;
}

void TumbakStateClimbing::ShowFtueHand() {
    // On rock 2 this stores 3, so the next stop needs a closest rock with id 4 or more.
    _prevFtueRockId = Context->CurrentRock()->RockId() + 1;
    View->SetRotationEnabled(false, 0);
    // The swing stays off until a tap leads to a grab whose hand arrives. If the tap comes before
    // the prefab has loaded, the expired watch makes the callback destroy the late hand.
    VeskEngineCore::PrefabLoader::Instance()->InstantiateAsynchronous(
        _ftueHandPrefabPath, nullptr, [this, showing = _showingFtueHand.emplace().Watch()](engine::GameObject& hand) {
            if (showing.expired())
                engine::Destroy(hand);
            else
                _ftueHand = hand;
        });
}

void TumbakStateClimbing::ReleaseFtueHand() {
    // Ends the watch first, which covers a hand still loading; the next line covers one already on
    // screen.
    _showingFtueHand.reset();
    engine::Destroy(std::exchange(_ftueHand, nullptr));
}

void FTUEPosition::LateUpdate() {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const glm::vec3 center = camera->GetTransform().Position();
    // A camera at (2, 10, -10) puts the hand at (2, 8.4, 0), in the plane z = 0.
    GetTransform().SetPosition({center.x, center.y - kFtueHandBelowCamera, 0});
}

}  // namespace GameScene
