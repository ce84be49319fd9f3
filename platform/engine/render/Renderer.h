// Renderers: the components that show something in the world. Disabling one hides it.
#pragma once

#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/scene/Listed.h"
#include "platform/engine/scene/Node.h"

namespace engine {

class Painter;

/// A greater z is nearer to the viewer. At the same z, so is a greater `order`, and then the one enabled later.
class Renderer : public Listed<Renderer> {
public:
    int order = 0;
    /// Stays where it is and as it looks for long: the painter may keep it, with the still renderers just before
    /// and after it, in one texture of the screen's size while the camera stands still.
    bool still = false;

    virtual void Draw(Painter& painter, const Affine& toScreen) = 0;
    /// Changes whenever what Draw() shows changes, other than by the transform.
    virtual std::uint64_t Look() const { return 0; }
};

/// A negative scale mirrors the sprite.
class SpriteRenderer : public Renderer {
public:
    explicit SpriteRenderer(Sprite shown = {}) : sprite(std::move(shown)) {}

    /// In the world.
    Rect Bounds() const;
    void Draw(Painter& painter, const Affine& toScreen) override;
    std::uint64_t Look() const override;

    Sprite sprite;
    Color color = kWhite;
};

class MeshRenderer : public Renderer {
public:
    void Draw(Painter& painter, const Affine& toScreen) override;

    Mesh mesh;
};

/// What is drawn over the world, without a camera. A greater `order` is nearer.
class Overlay : public Listed<Overlay> {
public:
    int order = 0;

    /// The enabled ones, the farthest first; of the same order, the one enabled first.
    static std::vector<Overlay*> InOrder();
    /// The same, into `overlays`, whose room is used again.
    static void InOrder(std::vector<Overlay*>& overlays);
    virtual void Draw(Painter& painter) = 0;
};

struct SpriteLook {
    glm::vec2 position{0};
    float scale = 1;
    int order = 0;
    Color color = kWhite;
};

/// A new child that shows the picture at `path`, and is named after its last part.
SpriteRenderer& AddSprite(Node parent, std::string_view path, const SpriteLook& look = {});

}  // namespace engine
