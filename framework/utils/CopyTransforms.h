// CopyTransforms: makes one object follow another, after every frame's updates.
#pragma once

#include "platform/engine/scene/GameObject.h"

namespace VeskEngineCore {

/// Does nothing while either object is missing or the target is inactive.
class CopyTransforms final : public engine::Component {
public:
    /// In world space.
    bool CopyPosition = false;
    /// In world space.
    bool CopyRotation = false;
    /// The local scale.
    bool CopyScale = false;
    engine::Handle<engine::GameObject> Source;
    engine::Handle<engine::GameObject> Target;

private:
    void LateUpdate() override;
};

}  // namespace VeskEngineCore
