// Player: a user who plays the real game, by the pointer alone. They can see where the climber and the rocks are.
#pragma once

#include <random>

#include "game/scene/GameContext.h"
#include "game/scene/climber/TumbakView.h"
#include "tests/support/user/User.h"

namespace test {

/// What is waited for and does not come about throws base::TimeoutException.
class Player : public User {
public:
    /// The seed is that of the scatter of their taps.
    explicit Player(AppHarness& app, unsigned seed = 1) : User(app), _app(app), _nerves(seed) {}

    static GameScene::GameContext& Game() { return *GameScene::GameContext::Instance(); }
    static GameScene::TumbakView& Climber();
    static GameScene::Rock& NextRock();
    /// Until the free hand is on that rock, which must be next to the one that is held.
    static float SecondsToRock(const GameScene::Rock& rock);

    /// Starts the game, and waits for the main menu. Without a service URL, the game runs without the service kit.
    void Launch(std::optional<std::string> serviceUrl = std::nullopt);
    void WaitUntilShown(std::string_view path);
    /// Until the control can be reached.
    void WaitFor(std::string_view path);
    /// Waits for the control, and taps it.
    void Choose(std::string_view path);
    /// Taps where Play and OK lie.
    void TapUnderThumb() { TapAt(ScreenPoint(0.5f, 0.85f)); }

    /// From the main menu, until the climber swings.
    void StartRound();
    /// Taps that much after the perfect moment, or before it; when the tutorial holds the climber, at once. Like a
    /// person, they let a moment pass that comes too soon to react to.
    void TapAtRock(const GameScene::Rock& rock, float lateSeconds = 0);
    /// TapAtRock() for the next rock, and then waits for the swing to go on. False when the climber falls.
    bool Grab(float lateSeconds = 0);
    /// Taps while no rock is in reach, and waits for the fall.
    void Miss();
    /// Waits for the game-over screen, taps OK, and waits for the main menu.
    void LeaveGameOver();
    /// From the main menu to the main menu, with taps that scatter normally. Gives the score.
    int PlayRound(float scatterSeconds);

private:
    void WaitUntil(const std::function<bool()>& condition, std::string_view what);

    AppHarness& _app;
    std::mt19937 _nerves;
};

}  // namespace test
