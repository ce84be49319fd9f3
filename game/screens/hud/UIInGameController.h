// The display of score and coins during a climb.
#pragma once

#include <vector>

#include "framework/ui/dialogs/DialogControllerBase.h"
#include "game/scene/GameContext.h"
#include "platform/engine/ui/Graphics.h"

namespace GameScene {

class UIInGameView final : public VeskEngineCore::DialogViewBase {
public:
    UIInGameView(engine::Handle<engine::Label> softCurrencyValue, engine::Handle<engine::Label> scoreValue)
        : _softCurrencyValue(std::move(softCurrencyValue)), _scoreValue(std::move(scoreValue)) {}

    void Configure(int softCurrency, int score);
    void SetSoftCurrency(int softCurrency) { _softCurrencyValue->SetText(std::to_string(softCurrency)); }
    void SetScore(int score) { _scoreValue->SetText(std::to_string(score)); }

private:
    engine::Handle<engine::Label> _softCurrencyValue;
    engine::Handle<engine::Label> _scoreValue;
};

/// Serves one round: the one whose context is current when it is made.
class UIInGameController final : public VeskEngineCore::DialogControllerBase<UIInGameView> {
public:
    static constexpr char kPrefabPath[] = "Prefabs/UI/UIInGameView";

    explicit UIInGameController(Token token);

private:
    std::string GetDialogViewPrefabPath() const override { return kPrefabPath; }
    void ConfigureView() override;

    /// The wallet's coins, and those of this round, which are banked only after it.
    int SoftCurrency() const;
    void HandleSoftCurrencyEarned();
    void HandleScoreChanged();

    std::shared_ptr<const GameContext> _context = GameContext::Instance();
    std::vector<base::Subscription> _subscriptions;
    bool _newHighScoreToasterShown = false;
};

}  // namespace GameScene
