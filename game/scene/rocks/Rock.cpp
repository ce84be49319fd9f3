/*
 * Keeps one rock's data and visited flag, and in the crumbling mode makes a visited rock give way
 * after a delay, provided the climber is still on it then.
 */
#include "game/scene/rocks/Rock.h"

#include "framework/utils/CoroutineHelper.h"
#include "game/scene/GameContext.h"
#include "platform/engine/render/Renderer.h"

namespace GameScene {

void Rock::Initialize(Data::RockData rockData, int rockId) {
    _rockData = std::move(rockData);
    _rockId = rockId;
}

void Rock::MarkAsVisited() {
    _visited = true;
    if (GameContext::Instance()->GameMode() != GameMode_t::CrumblingRocks) return;
    // 360 divided by the speed is the time of one swing: at 90 degrees per second, 4 seconds.
    VeskEngineCore::CoroutineHelper::Instance().DoAfterDelay(360 / _rockData.SwingSpeedDegreesPerSecond,
                                                             [self = engine::Handle(this)] {
                                                                 // The rock may be destroyed during the delay, so the
                                                                 // handle is tested before use.
                                                                 if (self) self->CrumbleIfHeld();
                                                             });
}

void Rock::Awake() {
    const engine::Rect bounds = _collider->Bounds();
    _rockRadius = std::max(bounds.Width(), bounds.Height()) / 2;
}

void Rock::CrumbleIfHeld() {
    const auto context = GameContext::Instance();
    if (context->GameState() != GameState_t::Climbing || context->CurrentRock() != this) return;
    if (auto* renderer = GetGameObject().GetComponentInChildren<engine::Renderer>()) renderer->SetEnabled(false);
    OnRockCrumbled.Raise(*this);
}

}  // namespace GameScene
