/*
 * Each renderer hands its art to the painter in its own units, along with the transform to the
 * screen. A sprite also folds what it shows into one number, so that a change can be noticed
 * without comparing fields. Overlays are put in drawing order here, with ties left as they were
 * enabled.
 */
#include "platform/engine/render/Renderer.h"

#include <algorithm>
#include <bit>

#include "base/files/Files.h"
#include "platform/engine/render/Painter.h"

namespace engine {

Rect SpriteRenderer::Bounds() const {
    return Affine::LocalToWorld(GetTransform()) * sprite.Bounds();
}

void SpriteRenderer::Draw(Painter& painter, const Affine& toScreen) {
    painter.DrawSprite(sprite, sprite.Bounds(), toScreen, color);
}

std::uint64_t SpriteRenderer::Look() const {
    std::uint64_t look = 14695981039346656037u;
    const auto mix = [&look](std::uint64_t value) { look = (look ^ value) * 1099511628211u; };
    mix(reinterpret_cast<std::uintptr_t>(sprite.texture.get()));
    // The texels may change while the texture stays at the same address, so its version counts
    // too.
    mix(sprite.texture ? static_cast<std::uint64_t>(sprite.texture->Version()) : 0);
    const Color32 tint = color.ToColor32();
    // One byte to a channel: opaque red gives 0xFF0000FF. Alpha is widened first, since 255
    // shifted by 24 does not fit an int.
    mix(tint.r | tint.g << 8 | tint.b << 16 | std::uint64_t{tint.a} << 24);
    const Rect bounds = sprite.Bounds();
    for (const float value : {bounds.min.x, bounds.min.y, bounds.max.x, bounds.max.y})
        mix(std::bit_cast<std::uint32_t>(value));
    return look;
}

void MeshRenderer::Draw(Painter& painter, const Affine& toScreen) {
    painter.DrawMesh(mesh, toScreen, kWhite);
}

std::vector<Overlay*> Overlay::InOrder() {
    std::vector<Overlay*> overlays;
    InOrder(overlays);
    return overlays;
}

// Each overlay is rotated to just behind the last of no greater order in the part already sorted.
// Orders 2, 0, 2, 1 become 0, 2, 2, 1 and then 0, 1, 2, 2.
void Overlay::InOrder(std::vector<Overlay*>& overlays) {
    overlays.assign(Enabled().begin(), Enabled().end());
    // A stable sort would take a buffer of its own each time. There are a few overlays, mostly in order already.
    for (auto at = overlays.begin(); at != overlays.end(); ++at)
        std::rotate(std::upper_bound(overlays.begin(), at, *at,
                                     [](const Overlay* a, const Overlay* b) { return a->order < b->order; }),
                    at, at + 1);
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
