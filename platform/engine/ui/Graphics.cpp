/*
 * Draws images and custom meshes from their rectangle, the inherited transform and the tint, and
 * keeps a mesh until its rectangle changes or it is marked dirty.
 */
#include "platform/engine/ui/Graphics.h"

#include "platform/engine/render/Painter.h"

namespace engine {

void Image::Draw(Painter& painter, const DrawState& state) {
    Rect rect = GetRectTransform().GetRect();
    const Color tint = color * state.tint;
    if (!sprite) return painter.DrawRect(rect, state.toScreen, tint);
    if (sprite.border != Edges{}) return painter.DrawSliced(sprite, rect, state.toScreen, tint);

    if (preserveAspect) {
        // A 100 x 50 sprite in 200 x 200 has room for factors 2 and 4; the smaller gives 200 x
        // 100, centred.
        const glm::vec2 room = rect.Size() / sprite.Size(), half = sprite.Size() * std::min(room.x, room.y) * 0.5f;
        rect = {rect.Center() - half, rect.Center() + half};
    }
    painter.DrawSprite(sprite, rect, state.toScreen, tint);
}

const Mesh& MeshGraphic::GetMesh() {
    // The rectangle is recorded before the build, so a SetDirty() from within PopulateMesh() leads
    // to another build.
    if (const Rect rect = GetRectTransform().GetRect(); std::exchange(_builtFor, rect) != rect) {
        _mesh.Clear();
        PopulateMesh(_mesh);
    }
    return _mesh;
}

void MeshGraphic::Draw(Painter& painter, const DrawState& state) {
    painter.DrawMesh(GetMesh(), state.toScreen, state.tint);
}

}  // namespace engine
