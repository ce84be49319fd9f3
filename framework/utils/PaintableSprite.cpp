/*
 * Swaps the sprite's texture for a blank one, stamps the brush into it under the pointer, and
 * tallies its colours over several frames. Awake makes the texture, and Update turns the pointer's
 * screen point into a pixel and paints there. Each dab or new texture raises _version; a finished
 * count records the version it began with, and the tally is handed out only while the two agree.
 */
#include "framework/utils/PaintableSprite.h"

#include <cmath>

#include "framework/diagnostics/PerformanceMonitor.h"
#include "framework/logging/Assertions.h"
#include "framework/logging/DebugLog.h"
#include "framework/utils/CoroutineHelper.h"
#include "framework/utils/SinglePointer.h"
#include "platform/engine/Console.h"
#include "platform/engine/render/Camera.h"

namespace VeskEngineCore {
namespace {

// A texture 256 pixels high takes four steps, from rows 0, 64, 128 and 192, with a wait for the
// next frame after each.
constexpr int kRowsPerFrame = 64;

/// Times the count, and frees its name again also when the count is stopped half way.
class CountTiming {
public:
    CountTiming() { _timer->StartOperation(kOperationName); }
    CountTiming(const CountTiming&) = delete;
    CountTiming& operator=(const CountTiming&) = delete;
    ~CountTiming() {
        // This runs when the coroutine's frame is destroyed, perhaps many frames after the start,
        // so the handle is tested again.
        if (_timer) engine::RunLogged([this] { _timer->EndOperationAndGetMillisecs(kOperationName); });
    }

private:
    static constexpr char kOperationName[] = "count pixels";
    engine::Handle<OperationTimer> _timer = PerformanceMonitor::Instance().GetOperationTimer();
};

}  // namespace

void PaintableSprite::SetPaintableTexture() {
    engine::Sprite& sprite = _settings.spriteRenderer->sprite;
    const glm::ivec2 size = sprite.Size();
    _paintableTexture = engine::Texture::Create(size.x, size.y, _settings.unpaintedColor);
    sprite = {.texture = _paintableTexture, .pivot = sprite.pivot};
    // Makes an earlier tally stale, and also one still under way, which goes on reading the old
    // texture.
    ++_version;
}

void PaintableSprite::PaintOnOurTexture(int x, int y) {
    engine::Texture& texture = RequireTexture();
    const engine::Texture& brush = *_settings.textureToPaintWith;
    // A brush 8 wide has a half of 4, so a dab at x = 20 covers columns 16 to 23.
    const int halfWidth = brush.Width() / 2;
    const int halfHeight = brush.Height() / 2;
    for (int row = 0; row < 2 * halfHeight; ++row)
        for (int column = 0; column < 2 * halfWidth; ++column)
            if (brush.GetPixel(column, row).a >= _settings.alphaCutoff)
                texture.SetPixel(x - halfWidth + column, y - halfHeight + row, _settings.paintingColor);
    texture.Apply();
    ++_version;
}

std::optional<glm::ivec2> PaintableSprite::TryGetPositionInPixelCoordinates(glm::vec2 screenPosition) const {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return std::nullopt;

    const engine::Rect onScreen = camera->WorldToScreen() * _settings.spriteRenderer->Bounds();
    // An empty rectangle must leave here, because its size is the divisor below.
    if (onScreen.IsEmpty() || !onScreen.Contains(screenPosition)) return std::nullopt;

    const glm::vec2 size(RequireTexture().Width(), RequireTexture().Height());
    // With a texture 200 wide shown from 100 to 500 on screen, a point at 300 gives (300 - 100) *
    // 200 / 400 = 100.
    const glm::vec2 pixel = (screenPosition - onScreen.min) * size / onScreen.Size();
    return glm::ivec2(std::nearbyint(pixel.x), std::nearbyint(pixel.y));
}

void PaintableSprite::CalculatePixelCountsByColor() {
    // The old routine fills the same map, so it must end before another one starts.
    _counting.Stop();
    _countedVersion.reset();
    // The version is captured now, not when the count ends, so that painting in between leaves the
    // result stale.
    _counting = CoroutineHelper::Instance().RunCoroutineWithCallback(
        CountPixels(RequireTexture().shared_from_this()), [this, version = _version] { _countedVersion = version; });
}

const PaintableSprite::PixelCounts* PaintableSprite::GetPixelCountsByColor() const {
    // An empty optional equals no number, so an unfinished count fails here too. The pointer leads
    // to the member map, which the next count clears.
    if (_countedVersion == _version) return &_pixelCountsForColors;
    DebugLog::LogWarning("Pixel counts are stale. Please call CalculatePixelCountsByColor() well before this");
    return nullptr;
}

void PaintableSprite::Awake() {
    Assertions::VerifyNotNull(_settings.spriteRenderer, "Sprite Renderer");
    Assertions::VerifyNotNull(_settings.textureToPaintWith, "Texture to Paint With");

    const glm::ivec2 size = _settings.spriteRenderer->sprite.Size();
    Assertions::Verify(size.x >= _settings.textureToPaintWith->Width(),
                       "this._spriteRenderer.sprite.texture.width >= this._textureToPaintWith.width");
    Assertions::Verify(size.y >= _settings.textureToPaintWith->Height(),
                       "this._spriteRenderer.sprite.texture.height >= this._textureToPaintWith.height");
    SetPaintableTexture();
}

void PaintableSprite::Update() {
    // Without a texture the pointer is not read, which keeps Update from reaching the throw in
    // RequireTexture.
    const auto pointer = _settings.canPaint && _paintableTexture ? SinglePointerPosition() : std::nullopt;
    const auto pixel = pointer ? TryGetPositionInPixelCoordinates(*pointer) : std::nullopt;
    _isPainting = pixel.has_value();
    if (pixel) PaintOnOurTexture(pixel->x, pixel->y);
}

engine::Texture& PaintableSprite::RequireTexture() const {
    if (!_paintableTexture || !_settings.textureToPaintWith)
        throw base::InvalidOperationException("The sprite has not been set up for painting.");
    return *_paintableTexture;
}

// The routine holds its own share of the texture, which therefore outlives a call of
// SetPaintableTexture between two steps.
base::Routine PaintableSprite::CountPixels(std::shared_ptr<const engine::Texture> texture) {
    const CountTiming timing;
    _pixelCountsForColors.clear();
    for (int row = 0; row < texture->Height(); row += kRowsPerFrame) {
        for (const engine::Color& color : texture->GetPixels(0, row, texture->Width(), kRowsPerFrame))
            ++_pixelCountsForColors[color];
        co_yield base::NextFrame();
    }
}

}  // namespace VeskEngineCore
