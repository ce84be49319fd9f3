/*
 * Takes a grab effect from the pool, places it at the rock and hands it back after a fixed delay.
 * Reused effects keep the transform of their last use, so rotation, scale and position are set on
 * each play.
 */
#include "game/scene/climber/TumbakVFX.h"

#include "framework/utils/CoroutineHelper.h"
#include "platform/engine/text/Text.h"

namespace GameScene {
namespace {

// The effect is taken away after this time, even if its animation is longer.
constexpr float kEffectSeconds = 1;

}  // namespace

void TumbakVFX::PlayGrabVFX(const glm::vec3& position, bool isPerfectGrab, bool isLeftHand) {
    auto& effect =
        _pool->GetFromPoolOrInstantiate(isPerfectGrab ? _perfectGrabVFXPrefab : _normalGrabVFXPrefab, nullptr);
    const glm::vec3 scale(isLeftHand ? -1 : 1, 1, 1);
    effect.GetTransform().localRotation = engine::RotationZ(0);
    effect.GetTransform().localScale = scale;
    effect.GetTransform().SetPosition(position);
    // The label's own -1 cancels the -1 of the mirrored parent, so the text reads forwards. The
    // right hand writes 1, which clears a mirroring left from earlier use.
    for (const auto* label : effect.GetComponentsInChildren<engine::WorldText>())
        label->GetTransform().localScale = scale;

    // The effect stays at the rock, so it may outlive the climber and the pool.
    VeskEngineCore::CoroutineHelper::Instance().DoAfterDelay(kEffectSeconds,
                                                             [pool = _pool, effect = engine::Handle(effect)] {
                                                                 // Both are handles, so the callback can tell whether
                                                                 // the pool and the effect still exist.
                                                                 if (pool && effect)
                                                                     pool->DisableAndAddToPool(*effect);
                                                                 else
                                                                     engine::Destroy(effect);
                                                             });
}

}  // namespace GameScene
