// PaintableSprite: lets the player paint on a sprite with a brush, and counts the pixels of each colour.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Texture.h"

namespace VeskEngineCore {

class PaintableSprite final : public engine::Component {
public:
    using PixelCounts = std::map<engine::Color, int>;

    struct Settings {
        engine::Handle<engine::SpriteRenderer> spriteRenderer;
        /// Its alpha is the shape of the brush. It must not be larger than the sprite.
        std::shared_ptr<engine::Texture> textureToPaintWith;
        engine::Color paintingColor{0, 1, 0, 1};
        engine::Color unpaintedColor{0.5f, 0.5f, 0.5f, 1};
        /// Pixels of the brush with less alpha do not paint.
        float alphaCutoff = 0.1f;
        bool canPaint = false;
    };

    explicit PaintableSprite(Settings settings) : _settings(std::move(settings)) {}

    const std::shared_ptr<engine::Texture>& PaintableTexture() const { return _paintableTexture; }
    /// Gives the renderer a blank texture of its sprite's size.
    void SetPaintableTexture();

    /// Whether the last frame painted.
    bool IsPainting() const { return _isPainting; }
    void SetPaintingColor(engine::Color color) { _settings.paintingColor = color; }
    void SetCanPaint(bool canPaint) { _settings.canPaint = canPaint; }

    /// One dab of the brush, centred on that pixel.
    void PaintOnOurTexture(int x, int y);
    /// Nothing for a point beside the sprite, or without a main camera.
    std::optional<glm::ivec2> TryGetPositionInPixelCoordinates(glm::vec2 screenPosition) const;

    /// Counts over the next frames, on the CoroutineHelper. A count that is under way starts again.
    void CalculatePixelCountsByColor();
    /// Null unless a count has finished, and nothing was painted since it began.
    const PixelCounts* GetPixelCountsByColor() const;

private:
    void Awake() override;
    void Update() override;
    void OnDestroy() override { _counting.Stop(); }

    /// Throws base::InvalidOperationException before the component has woken, and when its checks have failed.
    engine::Texture& RequireTexture() const;
    base::Routine CountPixels(std::shared_ptr<const engine::Texture> texture);

    Settings _settings;
    std::shared_ptr<engine::Texture> _paintableTexture;
    bool _isPainting = false;

    PixelCounts _pixelCountsForColors;
    engine::RoutineHandle _counting;
    int _version = 0;  // Counts the changes of the picture.
    std::optional<int> _countedVersion;
};

}  // namespace VeskEngineCore
