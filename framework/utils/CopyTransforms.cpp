#include "framework/utils/CopyTransforms.h"

namespace VeskEngineCore {

void CopyTransforms::LateUpdate() {
    if (!Source || !Target || !Target->IsActiveInHierarchy()) return;

    const engine::Transform& source = Source->GetTransform();
    engine::Transform& target = Target->GetTransform();
    if (CopyPosition) target.SetPosition(source.Position());
    if (CopyRotation) target.SetRotation(source.Rotation());
    if (CopyScale) target.localScale = source.localScale;
}

}  // namespace VeskEngineCore
