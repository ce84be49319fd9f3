#include "platform/engine/text/Text.h"

#include <cmath>

#include "platform/engine/render/Painter.h"
#include "platform/engine/text/GlyphAtlas.h"

namespace engine {
namespace {

constexpr float kBoldSpread = 0.025f;
constexpr float kShiftsPerPixel = 3;
constexpr float kSmallestRaster = 8, kLargestRaster = 512;

/// Draws the characters of one mesh. Text that stands still at the screen's own scale is rasterised at its exact size
/// and lands on whole pixels; any other takes the next larger of a few sizes, and is filtered.
class GlyphPainter {
public:
    GlyphPainter(Painter& painter, const TextMesh& mesh, const Affine& toScreen)
        : _painter(painter), _atlas(GlyphAtlas::ForScale(painter.RasterScale())), _mesh(mesh), _toScreen(toScreen) {}

    /// `spread` is in ems; `paint` turns a vertex's colour into the one to draw.
    void Draw(const CharacterInfo& character, float spread, const auto& paint) {
        const std::size_t first = character.vertexIndex;
        if (!character.isVisible || first + 4 > std::min(_mesh.vertices.size(), _mesh.colors.size())) return;

        Affine fromEms = _toScreen * EmsToLabel(character);
        GlyphShape shape{character.character};
        if (const float size = character.size * _painter.RasterScale(); IsExactly(fromEms, size)) {
            const float x = std::round(fromEms.origin.x * kShiftsPerPixel) / kShiftsPerPixel;
            fromEms = Affine::Scaling(size, {std::floor(x), std::round(fromEms.origin.y)});
            shape.size = size;
            shape.shift = std::round((x - std::floor(x)) * kShiftsPerPixel) / kShiftsPerPixel;
        } else {
            const float largest = std::clamp(fromEms.MaxScale(), kSmallestRaster, kLargestRaster);
            shape.size = std::exp2(std::ceil(std::log2(largest) * 2) / 2);
        }
        shape.spread = (spread + (character.bold ? kBoldSpread : 0)) * shape.size;

        const AtlasGlyph& glyph = _atlas.Get(shape);
        const auto corners = glyph.box.Corners(), uvs = glyph.uv.Corners();
        PaintedQuad quad;
        for (int i = 0; i < 4; ++i)
            quad[i] = {fromEms * (corners[i] / shape.size), paint(Color::From(_mesh.colors[first + i])).ToColor32(),
                       uvs[i]};
        _painter.DrawQuad(*glyph.page, quad);
    }

private:
    /// What takes the glyph's ink to its vertices, wherever an effect has put them.
    Affine EmsToLabel(const CharacterInfo& character) const {
        const Rect ink = Font::Get().Metrics(character.character).ink;
        const glm::vec3* vertices = &_mesh.vertices[character.vertexIndex];
        const Affine linear{(vertices[3] - vertices[0]) / ink.Width(), (vertices[1] - vertices[0]) / ink.Height()};
        return {linear.x, linear.y, glm::vec2(vertices[0]) - linear * ink.min};
    }

    static bool IsExactly(const Affine& fromEms, float size) {
        const float error = glm::length(fromEms.x - glm::vec2(size, 0)) + glm::length(fromEms.y - glm::vec2(0, size));
        return size >= 1 && size <= kLargestRaster && error < size * 0.003f;
    }

    Painter& _painter;
    GlyphAtlas& _atlas;
    const TextMesh& _mesh;
    Affine _toScreen;
};

}  // namespace

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    _laidOutFor.reset();
}

TextInfo& Text::Info() {
    if (_laidOutFor != Basis{style, Box()}) Regenerate();
    return _info;
}

void Text::Regenerate() {
    _laidOutFor = Basis{style, Box()};
    _info = LayOutText(_text, style, _laidOutFor->box);
    if (showsOwnMesh) Push(_info.mesh);
}

void Text::Push(const TextMesh& mesh) {
    _shownMesh = mesh;
    _shownCharacters = _info.characters;
}

const TextMesh& Text::Shown() {
    if (showsOwnMesh) Info();
    return _shownMesh;
}

void Text::DrawText(Painter& painter, const Affine& toScreen, Color tint) {
    if (tint.a <= 0) return;
    GlyphPainter glyphs(painter, Shown(), toScreen);
    if (style.outline > 0) {
        // The outline lies under the whole letter, so it fades faster, or it would show through as a dark filling.
        const auto outlineOf = [&](Color fill) {
            const float opacity = fill.a * tint.a;
            return (style.outlineColor * tint).WithAlpha(style.outlineColor.a * opacity * opacity);
        };
        for (const CharacterInfo& character : _shownCharacters) glyphs.Draw(character, style.outline, outlineOf);
    }
    for (const CharacterInfo& character : _shownCharacters)
        glyphs.Draw(character, 0, [tint](Color fill) { return fill * tint; });
}

}  // namespace engine
