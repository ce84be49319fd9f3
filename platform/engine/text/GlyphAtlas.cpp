/*
 * Rasterises each glyph shape once and copies it into a page texture, where later requests find it
 * in a map. Pages are filled in shelves, from left to right and then upwards, and only the last
 * page takes new glyphs. A new scale drops glyphs and pages together, which ends all references
 * given out before.
 */
#include "platform/engine/text/GlyphAtlas.h"

#include <utility>

#include "base/process/Global.h"

namespace engine {
namespace {

constexpr int kPageSize = 512;
/// Clear pixels around each glyph, so that its edge is filtered against nothing but them.
constexpr int kMargin = 1;

}  // namespace

GlyphAtlas& GlyphAtlas::ForScale(float rasterScale) {
    auto& atlas = base::Global<GlyphAtlas>();
    if (atlas._rasterScale != rasterScale) {
        atlas = {};
        atlas._rasterScale = rasterScale;
    }
    return atlas;
}

const AtlasGlyph& GlyphAtlas::Get(const GlyphShape& shape) {
    auto known = _glyphs.find(shape);
    if (known == _glyphs.end()) known = _glyphs.emplace(shape, Add(Font::Get().Rasterize(shape))).first;
    return known->second;
}

AtlasGlyph GlyphAtlas::Add(const GlyphBitmap& bitmap) {
    const glm::ivec2 size = bitmap.size + 2 * kMargin, corner = Reserve(size);
    Texture& page = *_pages.back();
    for (int row = 0; row < bitmap.size.y; ++row)
        for (int column = 0; column < bitmap.size.x; ++column)
            page.SetPixel(corner.x + kMargin + column, corner.y + kMargin + bitmap.size.y - 1 - row,
                          kWhite.WithAlpha(bitmap.coverage[row * bitmap.size.x + column] / 255.0f));
    page.Apply();

    const auto uvOf = [&page](glm::vec2 pixel) {
        return glm::vec2(pixel.x / page.Width(), 1 - pixel.y / page.Height());
    };
    // The box includes the margin, as the texture coordinates do; otherwise the glyph would be
    // drawn slightly shrunk.
    return {&page, {bitmap.offset - kMargin, bitmap.offset - kMargin + size}, {uvOf(corner), uvOf(corner + size)}};
}

glm::ivec2 GlyphAtlas::Reserve(glm::ivec2 size) {
    // Starts a new shelf above the tallest glyph of this one: at x 505, a width of 12 would end at
    // 517 on a page of 512.
    if (!_pages.empty() && _cursor.x + size.x > _pages.back()->Width())
        _cursor = {0, _cursor.y + std::exchange(_shelfHeight, 0)};
    if (_pages.empty() || _cursor.x + size.x > _pages.back()->Width() || _cursor.y + size.y > _pages.back()->Height()) {
        // A glyph larger than a normal page gets a page of its own size, so the space given always
        // holds it.
        _pages.push_back(
            Texture::Create(std::max(kPageSize, size.x), std::max(kPageSize, size.y), kWhite.WithAlpha(0)));
        _cursor = {0, 0};
        _shelfHeight = 0;
    }
    _shelfHeight = std::max(_shelfHeight, size.y);
    return std::exchange(_cursor, _cursor + glm::ivec2(size.x, 0));
}

}  // namespace engine
