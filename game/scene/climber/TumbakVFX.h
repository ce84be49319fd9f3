// TumbakVFX: plays the effect of a grab at a rock.
#pragma once

#include "framework/utils/GameObjectPool.h"
#include "platform/engine/scene/Prefab.h"

namespace GameScene {

/// The templates must be poolable, and play whenever their object is activated.
class TumbakVFX final : public engine::Component {
public:
    TumbakVFX(engine::Handle<VeskEngineCore::GameObjectPool> pool, engine::Prefab normalGrabVFXPrefab,
              engine::Prefab perfectGrabVFXPrefab)
        : _pool(std::move(pool)),
          _normalGrabVFXPrefab(std::move(normalGrabVFXPrefab)),
          _perfectGrabVFXPrefab(std::move(perfectGrabVFXPrefab)) {}

    /// For the left hand the effect is mirrored, but its texts are not.
    void PlayGrabVFX(const glm::vec3& position, bool isPerfectGrab, bool isLeftHand);

private:
    engine::Handle<VeskEngineCore::GameObjectPool> _pool;
    engine::Prefab _normalGrabVFXPrefab;
    engine::Prefab _perfectGrabVFXPrefab;
};

}  // namespace GameScene
