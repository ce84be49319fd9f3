/*
 * Plays the game by looking at the scene, working out when to tap, and stepping the app until that
 * moment. A round goes from StartRound() through repeated Grab() calls to LeaveGameOver(), each of
 * which leaves the game in the state that the next one expects. The waits go through WaitUntil(),
 * which turns a condition that never comes true into an exception. Time is simulated, so the waits
 * take frames and not real seconds.
 */
#include "tests/support/game/Player.h"

#include "game/content/Game.h"
#include "game/scene/climber/TumbakUtils.h"
#include "game/scene/rocks/RockFactory.h"
#include "platform/engine/scene/Scene.h"

namespace test {

using namespace GameScene;

namespace {

constexpr float kReactionSeconds = 0.3f;
const float kFrameSeconds = static_cast<float>(base::TotalSeconds(AppHarness::kFrameTime));

bool IsSwinging() {
    return Player::Climber().RotationSpeedDegreesPerSecond > 0;
}

}  // namespace

TumbakView& Player::Climber() {
    return *engine::Handle(engine::Scenes::FindComponent<TumbakView>());
}

Rock& Player::NextRock() {
    return *engine::Handle(Game().GetRockFactory()->GetRockById(engine::Handle(Game().CurrentRock())->RockId() + 1));
}

float Player::SecondsToRock(const Rock& rock) {
    const TumbakView& climber = Climber();
    const auto bearing = [pivot = climber.GetHandTransformForHand(climber.LockedHand())->Position()](glm::vec3 point) {
        return glm::degrees(std::atan2(point.y - pivot.y, point.x - pivot.x));
    };
    // How far the rock is ahead of the free hand, as seen from the locked one. The swing is
    // counterclockwise around the left hand and clockwise around the right, and the modulo brings
    // the angle into one turn. With the hand at 170 degrees and the rock at -170, `ahead` is -340,
    // which gives 20 for the left hand and 340 for the right; at 100 degrees per second, 20 take
    // 0.2 seconds.
    const float ahead = bearing(rock.GetTransform().Position()) -
                        bearing(climber.GetHandTransformForHand(climber.FreeHand())->Position());
    const float degrees = glm::mod(climber.LockedHand() == TumbakView::Hand::Left ? ahead : -ahead, 360.0f);
    return degrees / Game().CurrentRock()->RockData().SwingSpeedDegreesPerSecond;
}

void Player::Launch(std::optional<std::string> serviceUrl) {
    Brindlewick::StartGame(std::move(serviceUrl));
    WaitFor("Play");
    _app.Step(2);  // The rocks load.
}

void Player::WaitUntilShown(std::string_view path) {
    WaitUntil([path] { return Find(path) != nullptr; }, path);
}

void Player::WaitFor(std::string_view path) {
    WaitUntil([path] { return CanReach(path); }, path);
}

void Player::Choose(std::string_view path) {
    WaitFor(path);
    Tap(path);
}

void Player::StartRound() {
    TapUnderThumb();
    WaitUntil(IsSwinging, "the first swing");
}

void Player::TapAtRock(const Rock& rock, float lateSeconds) {
    float seconds = SecondsToRock(rock);
    // Too soon to react, so the tap waits a full turn: at 180 degrees per second, 0.2 seconds
    // become 2.2.
    if (seconds < kReactionSeconds) seconds += 360 / Game().CurrentRock()->RockData().SwingSpeedDegreesPerSecond;

    // The tap counts in the next frame, so the nearest frame is up to one and a half away.
    const TumbakView& climber = Climber();
    for (seconds += lateSeconds; seconds > 1.5f * kFrameSeconds && climber.RotationSpeedDegreesPerSecond > 0;
         seconds -= kFrameSeconds)
        _app.Step();
    TapUnderThumb();
}

bool Player::Grab(float lateSeconds) {
    const Rock* held = Game().CurrentRock();
    TapAtRock(NextRock(), lateSeconds);
    if (Game().CurrentRock() == held) TapUnderThumb();  // The tutorial hand appeared in that very frame.
    // Having no current rock ends the wait too, as that is how a fall shows.
    WaitUntil([] { return !Game().CurrentRock() || IsSwinging(); }, "the next swing");
    return Game().CurrentRock() != nullptr;
}

void Player::Miss() {
    WaitUntil([] { return TumbakUtils::GetClosestRockToTumbakHand(Climber(), Climber().FreeHand()).distance > 1; },
              "a moment to miss");
    TapUnderThumb();
    WaitUntil([] { return Game().GameState() == GameState_t::LoseScreen; }, "the fall");
}

void Player::LeaveGameOver() {
    WaitFor("OK");
    _app.StepFor(std::chrono::milliseconds(250));  // The dialog slides in.
    TapUnderThumb();
    WaitFor("Play");
    _app.Step(2);
}

// Only a failed grab ends the round, so a tiny scatter can make it very long. The scatter must be
// above zero, as std::normal_distribution requires. The generator runs on from round to round, so
// each one gets other taps.
int Player::PlayRound(float scatterSeconds) {
    StartRound();
    while (Grab(std::normal_distribution(0.0f, scatterSeconds)(_nerves))) continue;
    const int score = Game().Score();
    LeaveGameOver();
    return score;
}

void Player::WaitUntil(const std::function<bool()>& condition, std::string_view what) {
    if (!_app.StepUntil(condition))
        throw base::TimeoutException("The player waited in vain for " + std::string(what) + ".");
}

}  // namespace test
