// GlyphAtlas: rasterised glyphs, packed into a few white textures. Main thread only.
#pragma once

#include <map>

#include "platform/engine/render/Texture.h"
#include "platform/engine/text/Font.h"

namespace engine {

struct AtlasGlyph {
    const Texture* page = nullptr;
    /// In pixels from the pen.
    Rect box;
    /// Of the box's bottom left and top right corners.
    Rect uv;
};

class GlyphAtlas {
public:
    /// Emptied when the scale differs from the last call's, because all the sizes will then be new.
    static GlyphAtlas& ForScale(float rasterScale);

    /// Rasterises the shape when it is first asked for.
    const AtlasGlyph& Get(const GlyphShape& shape);

private:
    AtlasGlyph Add(const GlyphBitmap& bitmap);
    /// Gives the bottom left corner, on the last page.
    glm::ivec2 Reserve(glm::ivec2 size);

    float _rasterScale = 0;
    std::map<GlyphShape, AtlasGlyph> _glyphs;
    std::vector<std::shared_ptr<Texture>> _pages;
    glm::ivec2 _cursor{0};
    int _shelfHeight = 0;
};

}  // namespace engine
