#include "platform/engine/render/RasterCache.h"

#include <algorithm>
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
/// The side of the square cells in which clear texels are looked for. Finer cells fill fewer clear pixels, but make
/// more triangles.
constexpr int kCell = 32;

/// The runs of cells of each row that hold a texel that is not clear, or touch one. Rows with the same runs as the
/// row above extend its parts.
std::vector<Rect> FilledParts(const std::vector<Color32>& rows, int width, int height) {
    const int columns = (width + kCell - 1) / kCell, cellRows = (height + kCell - 1) / kCell;
    std::vector<char> filled(static_cast<std::size_t>(columns * cellRows));
    // Linear filtering blends a texel into the pixels up to one texel away, so a texel on a cell's edge fills its
    // neighbour too.
    const auto neighbours = [](int at, int cells) {
        const int cell = at / kCell, within = at % kCell;
        return std::pair{within == 0 ? std::max(cell - 1, 0) : cell,
                         within == kCell - 1 ? std::min(cell + 1, cells - 1) : cell};
    };
    for (int y = 0; y < height; ++y) {
        const auto [top, bottom] = neighbours(y, cellRows);
        for (int x = 0; x < width; ++x) {
            if (rows[static_cast<std::size_t>(y * width + x)].a == 0) continue;
            const auto [left, right] = neighbours(x, columns);
            for (int row = top; row <= bottom; ++row)
                for (int column = left; column <= right; ++column)
                    filled[static_cast<std::size_t>(row * columns + column)] = 1;
        }
    }

    const glm::vec2 size(width, height);
    std::vector<Rect> parts;
    std::vector<std::pair<int, int>> runs, runsAbove;
    std::size_t partsAbove = 0;
    for (int row = 0; row < cellRows; ++row) {
        runs.clear();
        for (int column = 0; column < columns; ++column) {
            if (!filled[static_cast<std::size_t>(row * columns + column)]) continue;
            if (!runs.empty() && runs.back().second == column)
                ++runs.back().second;
            else
                runs.emplace_back(column, column + 1);
        }
        const float bottom = static_cast<float>(std::min((row + 1) * kCell, height)) / size.y;
        if (row > 0 && runs == runsAbove) {
            for (std::size_t part = partsAbove; part < parts.size(); ++part) parts[part].max.y = bottom;
            continue;
        }
        partsAbove = parts.size();
        for (const auto& [first, end] : runs)
            parts.push_back({{static_cast<float>(first * kCell) / size.x, static_cast<float>(row * kCell) / size.y},
                             {static_cast<float>(std::min(end * kCell, width)) / size.x, bottom}});
        std::swap(runs, runsAbove);
    }
    if (parts.size() == 1 && parts[0] == Rect{{0, 0}, {1, 1}}) parts.clear();
    return parts;
}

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

const RasterCache::Raster& RasterCache::Get(const Texture& texture, float magnification) {
    const float wanted = std::ceil(std::log2(magnification / _nextScale) - kTolerance);
    const int level = !texture.IsVectorArt()  ? kPixelLevel
                      : wanted > kLowestLevel ? static_cast<int>(std::min<float>(wanted, kHighestLevel))
                                              : kLowestLevel;

    Raster& raster = _rasters[{&texture, level}];
    if (!raster.copy) {
        raster = level == kPixelLevel ? Raster{texture.weak_from_this(),
                                               Upload(texture.Rows(), texture.Width(), texture.Height()),
                                               texture.Version(),
                                               {}}
                                      : RasterizeArt(texture, level);
    } else if (level == kPixelLevel && std::exchange(raster.version, texture.Version()) != texture.Version()) {
        _changed[&texture] = raster.copy.get();
    }
    return raster;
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

RasterCache::Raster RasterCache::RasterizeArt(const Texture& texture, int level) const {
    const float scale = std::min(std::ldexp(_scale, level), kLargestSide / std::max(texture.Width(), texture.Height()));
    const auto scaled = [scale](int length) { return std::max(1, static_cast<int>(std::lround(length * scale))); };
    const int width = scaled(texture.Width()), height = scaled(texture.Height());
    const std::vector<Color32> rows = texture.Rasterize(width, height);
    return {texture.weak_from_this(), Upload(rows, width, height), texture.Version(), FilledParts(rows, width, height)};
}

}  // namespace engine
