// GameContext: the state of one game, from its main menu to its game-over screen. Every change raises an event.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "base/events/Event.h"
#include "game/scene/rocks/Rock.h"

namespace GameScene {

class RockFactory;

enum class GameState_t { MainMenu, Climbing, WinScreen, LoseScreen, SkinsScreen };
enum class GameMode_t { Classic, CrumblingRocks, NumModes };

/// It is replaced, never reset.
class GameContext {
public:
    /// A new context, in the main menu. It becomes the Instance().
    static std::shared_ptr<GameContext> Create();
    /// The one created last, or null.
    static std::shared_ptr<GameContext> Instance();

    GameMode_t GameMode() const { return _gameMode; }
    GameState_t GameState() const { return _gameState; }
    int Score() const { return _score; }
    /// The perfect grabs in a row.
    int ScoreStreak() const { return _scoreStreak; }
    /// Not yet in the wallet.
    int SoftCurrencyEarned() const { return _softCurrencyEarned; }
    const std::shared_ptr<RockFactory>& GetRockFactory() const { return _rockFactory; }
    /// Null before the first jump, and after the fall.
    Rock* CurrentRock() const { return _currentRock.Get(); }
    /// Counts every change of the current rock, so also the fall.
    int NumRocksScaled() const { return _numRocksScaled; }
    float MaxHeightReached() const { return _maxHeightReached; }
    /// From the start of the climb until the fall, or until now.
    std::int64_t TimeSpentMSecs() const;

    // Setting what is already so raises nothing.
    void SetGameMode(GameMode_t mode);
    void SetGameState(GameState_t newState);
    void SetCurrentRock(Rock* rock);
    void SetRockFactory(std::shared_ptr<RockFactory> rockFactory) { _rockFactory = std::move(rockFactory); }
    /// One point, and for a perfect action the bonus of the streak.
    void AddScoreIncrementingAction(bool wasPerfectAction);
    void AddSoftCurrency(int delta);

    base::Event<GameState_t> OnGameStateChanged;
    base::Event<GameMode_t> OnGameModeChanged;
    /// With all the points that the action added.
    base::Event<int> OnScoreChanged;
    /// For every perfect action, even when its bonus is 0.
    base::Event<int> OnScoreStreakBonusAdded;
    base::Event<int> OnSoftCurrencyEarned;
    /// With null for no rock.
    base::Event<Rock*> OnCurrentRockChanged;
    base::Event<Rock&> OnCurrentRockCrumbled;

private:
    GameContext() = default;

    GameMode_t _gameMode = GameMode_t::Classic;
    GameState_t _gameState = GameState_t::MainMenu;
    int _score = 0;
    int _scoreStreak = 0;
    std::optional<double> _startTime;
    std::optional<double> _endTime;
    int _softCurrencyEarned = 0;
    std::shared_ptr<RockFactory> _rockFactory;
    engine::Handle<Rock> _currentRock;
    base::Subscription _currentRockCrumbling;
    int _numRocksScaled = 0;
    float _maxHeightReached = 0;
};

}  // namespace GameScene
