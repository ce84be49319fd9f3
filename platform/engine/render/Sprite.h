// Sprite: a texture, with the point by which it is held and the border that does not stretch. Cheap to copy.
#pragma once

#include <memory>
#include <string_view>

#include "platform/engine/render/Geometry.h"
#include "platform/engine/render/Texture.h"

namespace engine {

struct Sprite {
    static constexpr float kPixelsPerUnit = 100;

    /// The SVG resource at a path such as "Art/Icons/Coin", read once. The attributes `data-pivot` and `data-border`
    /// of its root element give those two fields. A path with no picture gives an empty sprite and one warning.
    static Sprite Load(std::string_view path);

    explicit operator bool() const { return texture != nullptr; }
    bool operator==(const Sprite&) const = default;

    /// Starts rasterising vector art on a thread of its own, at the size at which the painter draws it with
    /// `magnification` screen pixels to each of its own, so that the painter finds it made (see Texture::Prepare()).
    /// For the few large pictures that the first frames need, before there is a window.
    void Prepare(float magnification) const;

    /// In pixels; zero for an empty sprite.
    glm::vec2 Size() const;
    /// In world units, around the pivot.
    Rect Bounds() const { return Rect::Around(Size() / kPixelsPerUnit, pivot); }

    std::shared_ptr<Texture> texture;
    /// As fractions of the size, from the bottom left corner.
    glm::vec2 pivot{0.5f};
    /// In pixels. A UI image draws a sprite that has one in nine slices.
    Edges border;
};

}  // namespace engine
