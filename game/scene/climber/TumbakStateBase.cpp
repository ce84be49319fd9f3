/*
 * Drives each state through the animator's enter, update and exit callbacks, and passes them on to
 * the Handle hooks of the derived class. CreateTumbak initializes the states with the current
 * context, so GameContext::Create must come before it.
 */
#include "game/scene/climber/TumbakStateBase.h"

#include "framework/services/PrefabLoader.h"
#include "framework/utils/GameObjectExtensions.h"

namespace GameScene {

void TumbakStateBase::Initialize(std::shared_ptr<GameContext> context, TumbakView& view,
                                 std::weak_ptr<Brindlewick::UIMainMenuController> uiMainMenuController) {
    Context = std::move(context);
    View = view;
    UiMainMenuController = std::move(uiMainMenuController);
    // Comes last, so that the hook can use the context and the view.
    HandleInitialize();
}

void TumbakStateBase::OnStateEnter(engine::Animator& animator) {
    LogicAnimator = animator;
    _stopwatch.Restart();
    _timeAtExit.reset();
    HandleStateEnter();
}

void TumbakStateBase::OnStateUpdate(engine::Animator&) {
    // The check precedes the hook, so an exit allowed during HandleStateUpdate fires its trigger
    // one update later.
    if (CanExitState()) SetTrigger(NextStateTrigger());
    HandleStateUpdate();
}

void TumbakStateBase::OnStateExit(engine::Animator&) {
    // Freezes the time before the hook runs; until the next entry TimeInStateMilliseconds returns
    // this value.
    _timeAtExit = _stopwatch.ElapsedMilliseconds();
    HandleStateExit();
}

TumbakView& TumbakFactory::CreateTumbak(engine::GameObject& parent,
                                        const std::weak_ptr<Brindlewick::UIMainMenuController>& uiMainMenuController) {
    using namespace VeskEngineCore;
    const auto object = PrefabLoader::Instance()->InstantiateSynchronous(kTumbakPrefabPath, &parent);
    auto& view = GetRequiredComponent<TumbakView>(*object);
    for (auto* state : GetRequiredComponent<engine::Animator>(*object).GetBehaviours<TumbakStateBase>())
        state->Initialize(GameContext::Instance(), view, uiMainMenuController);
    return view;
}

}  // namespace GameScene
