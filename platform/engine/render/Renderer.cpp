#include "platform/engine/render/Renderer.h"

#include <algorithm>

#include "base/files/Files.h"
#include "platform/engine/render/Painter.h"

namespace engine {

Rect SpriteRenderer::Bounds() const {
    return Affine::LocalToWorld(GetTransform()) * sprite.Bounds();
}

void SpriteRenderer::Draw(Painter& painter, const Affine& toScreen) {
    painter.DrawSprite(sprite, sprite.Bounds(), toScreen, color);
}

void MeshRenderer::Draw(Painter& painter, const Affine& toScreen) {
    painter.DrawMesh(mesh, toScreen, kWhite);
}

std::vector<Overlay*> Overlay::InOrder() {
    std::vector<Overlay*> overlays = Enabled();
    std::ranges::stable_sort(overlays, {}, &Overlay::order);
    return overlays;
}

SpriteRenderer& AddSprite(Node parent, std::string_view path, const SpriteLook& look) {
    GameObject& object = parent->AddChild(base::FileNameOf(path));
    object.GetTransform().localPosition = {look.position, 0};
    object.GetTransform().localScale = {look.scale, look.scale, 1};
    auto& renderer = object.AddComponent<SpriteRenderer>(Sprite::Load(path));
    renderer.order = look.order;
    renderer.color = look.color;
    return renderer;
}

}  // namespace engine
