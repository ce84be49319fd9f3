#include "platform/engine/render/RasterCache.h"

#include <cmath>
#include <utility>

#include "platform/engine/render/Screen.h"

namespace engine {
namespace {

constexpr int kFramesToSettle = 10;
constexpr int kLowestLevel = -2, kHighestLevel = 3;
constexpr int kPixelLevel = kLowestLevel - 1;
/// In levels: art may be enlarged by about a sixth before it is rasterised anew, which spares short pops a raster.
constexpr float kTolerance = 0.22f;
constexpr float kLargestSide = 4096;

}  // namespace

RasterCache::RasterCache(SDL_Renderer& renderer) : _renderer(renderer), _scale(Screen::Scale()), _nextScale(_scale) {}

void RasterCache::BeginFrame() {
    if (std::exchange(_nextScale, Screen::Scale()) != _nextScale) _steadyFrames = 0;
    if (_scale != _nextScale && ++_steadyFrames >= kFramesToSettle) {
        _scale = _nextScale;
        _rasters.clear();
    }
    std::erase_if(_rasters, [](const auto& entry) { return entry.second.source.expired(); });
}

SDL_Texture* RasterCache::Get(const Texture& texture, float magnification) {
    const float wanted = std::ceil(std::log2(magnification / _nextScale) - kTolerance);
    const int level = !texture.IsVectorArt()  ? kPixelLevel
                      : wanted > kLowestLevel ? static_cast<int>(std::min<float>(wanted, kHighestLevel))
                                              : kLowestLevel;

    Raster& raster = _rasters[{&texture, level}];
    if (!raster.copy) {
        raster = {texture.weak_from_this(),
                  level == kPixelLevel ? Upload(texture.Rows(), texture.Width(), texture.Height())
                                       : UploadArt(texture, level),
                  texture.Version()};
    } else if (level == kPixelLevel && std::exchange(raster.version, texture.Version()) != texture.Version()) {
        _changed[&texture] = raster.copy.get();
    }
    return raster.copy.get();
}

void RasterCache::UploadChanges() {
    for (const auto& [texture, copy] : _changed)
        SDL_UpdateTexture(copy, nullptr, texture->Rows().data(), texture->Width() * sizeof(Color32));
    _changed.clear();
}

SdlPtr<SDL_Texture> RasterCache::Upload(const std::vector<Color32>& rows, int width, int height) const {
    auto copy = Own(SDL_CreateTexture(&_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height),
                    "A texture cannot be made");
    SDL_UpdateTexture(copy.get(), nullptr, rows.data(), width * sizeof(Color32));
    SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(copy.get(), SDL_ScaleModeLinear);
    return copy;
}

SdlPtr<SDL_Texture> RasterCache::UploadArt(const Texture& texture, int level) const {
    const float scale = std::min(std::ldexp(_scale, level), kLargestSide / std::max(texture.Width(), texture.Height()));
    const auto scaled = [scale](int length) { return std::max(1, static_cast<int>(std::lround(length * scale))); };
    const int width = scaled(texture.Width()), height = scaled(texture.Height());
    return Upload(texture.Rasterize(width, height), width, height);
}

}  // namespace engine
