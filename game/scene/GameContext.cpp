/*
 * Holds the clock, score, currency and current rock of one game behind a global slot that Create
 * fills and Instance reads. The setters store the new values before they raise their event, so a
 * handler that reads the context sees the new state. Holders of a replaced context keep it alive
 * through their shared pointers.
 */
#include "game/scene/GameContext.h"

#include "base/process/Global.h"
#include "game/data/AppDataModels.h"
#include "platform/engine/Time.h"

namespace GameScene {
namespace {

struct CurrentGame {
    std::shared_ptr<GameContext> context;
};

}  // namespace

std::shared_ptr<GameContext> GameContext::Create() {
    return base::Global<CurrentGame>().context = std::shared_ptr<GameContext>(new GameContext);
}

std::shared_ptr<GameContext> GameContext::Instance() {
    return base::Global<CurrentGame>().context;
}

std::int64_t GameContext::TimeSpentMSecs() const {
    // Without a climb the time is 0. A start at 10.0 s and an end at 12.5 s give 2500, and without
    // an end the value keeps growing.
    if (!_startTime) return 0;
    return static_cast<std::int64_t>(static_cast<float>(_endTime.value_or(engine::Time::Now()) - *_startTime) * 1000);
}

void GameContext::SetGameMode(GameMode_t mode) {
    if (std::exchange(_gameMode, mode) != mode) OnGameModeChanged.Raise(mode);
}

void GameContext::SetGameState(GameState_t newState) {
    if (newState == _gameState) return;
    if (newState == GameState_t::LoseScreen) _endTime = engine::Time::Now();
    if (newState == GameState_t::Climbing) _startTime = engine::Time::Now();
    _gameState = newState;
    OnGameStateChanged.Raise(newState);
}

void GameContext::SetCurrentRock(Rock* rock) {
    if (rock == _currentRock.Get()) return;
    _currentRock = rock;
    // Drops the old rock's subscription first, so that a rock already left behind can't report
    // itself as the current one.
    _currentRockCrumbling.Reset();
    ++_numRocksScaled;
    if (rock) {
        _currentRockCrumbling =
            rock->OnRockCrumbled.Subscribe([this](Rock& crumbled) { OnCurrentRockCrumbled.Raise(crumbled); });
        _maxHeightReached = std::max(_maxHeightReached, rock->GetTransform().Position().y);
    }
    OnCurrentRockChanged.Raise(rock);
}

void GameContext::AddScoreIncrementingAction(bool wasPerfectAction) {
    // A perfect action at score 10 with a bonus of 3 ends at 14: the bonus event carries 3, the
    // score event 4.
    const int oldScore = _score++;
    _scoreStreak = wasPerfectAction ? _scoreStreak + 1 : 0;
    if (wasPerfectAction) {
        const int bonus = Data::AppDataModels::Instance()->ScoreStreakData().GetBonusForStreak(_scoreStreak);
        _score += bonus;
        OnScoreStreakBonusAdded.Raise(bonus);
    }
    OnScoreChanged.Raise(_score - oldScore);
}

void GameContext::AddSoftCurrency(int delta) {
    _softCurrencyEarned += delta;
    OnSoftCurrencyEarned.Raise(delta);
}

}  // namespace GameScene
