// TumbakStateBase: the base of the climber's game logic, which runs as the behaviours of a state machine.
#pragma once

#include "framework/diagnostics/Stopwatch.h"
#include "game/scene/GameContext.h"
#include "game/scene/climber/TumbakView.h"

namespace Brindlewick {
class UIMainMenuController;
}

namespace GameScene {

/// A state leaves by firing its trigger, in the first frame that begins with CanExitState().
class TumbakStateBase : public engine::StateBehaviour {
public:
    explicit TumbakStateBase(std::string nextStateTrigger = {}) : _nextStateTrigger(std::move(nextStateTrigger)) {}

    /// Before the state machine first runs.
    void Initialize(std::shared_ptr<GameContext> context, TumbakView& view,
                    std::weak_ptr<Brindlewick::UIMainMenuController> uiMainMenuController);
    /// Of the latest visit.
    double TimeInStateMilliseconds() const { return _timeAtExit.value_or(_stopwatch.ElapsedMilliseconds()); }

    void OnStateEnter(engine::Animator& animator) final;
    void OnStateUpdate(engine::Animator& animator) final;
    void OnStateExit(engine::Animator& animator) final;

protected:
    virtual std::string NextStateTrigger() const { return _nextStateTrigger; }
    virtual void Cleanup() {}
    virtual bool CanExitState() const = 0;
    virtual void HandleInitialize() {}
    virtual void HandleStateEnter() {}
    virtual void HandleStateUpdate() {}
    virtual void HandleStateExit() {}

    void SetTrigger(std::string trigger) { LogicAnimator->SetTrigger(std::move(trigger)); }

    std::shared_ptr<GameContext> Context;
    engine::Handle<TumbakView> View;
    engine::Handle<engine::Animator> LogicAnimator;
    std::weak_ptr<Brindlewick::UIMainMenuController> UiMainMenuController;

private:
    std::string _nextStateTrigger;
    VeskEngineCore::Stopwatch _stopwatch;
    std::optional<double> _timeAtExit = 0;
};

namespace TumbakFactory {

inline constexpr char kTumbakPrefabPath[] = "Prefabs/Tumbak/Tumbak";

/// A new climber, whose states belong to the current game.
TumbakView& CreateTumbak(engine::GameObject& parent,
                         const std::weak_ptr<Brindlewick::UIMainMenuController>& uiMainMenuController);

}  // namespace TumbakFactory
}  // namespace GameScene
