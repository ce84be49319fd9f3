/*
 * Keeps a picture either as texels, top row first, or as SVG text that becomes such texels when
 * they are first asked for. Reads go through Rows(), which fills the cache at the picture's own
 * size, and the first write inside the picture turns vector art into plain pixels for good.
 * Prepare() leaves a future in a guarded slot, and the next Rasterize() takes it out.
 */
#include "platform/engine/render/Texture.h"

#include <SDL_image.h>

#include <cstring>
#include <glm/vec2.hpp>
#include <system_error>

#include "base/text/Format.h"
#include "platform/engine/render/SdlHandles.h"

namespace engine {
namespace {

/// `svg` drawn at `size`, stretched from the `art` size of its own root element.
std::vector<Color32> RasterizeSvg(const std::string& svg, glm::ivec2 art, glm::ivec2 size) {
    const int width = size.x, height = size.y;
    // The loader only scales evenly. With a root element of the wanted size, the art fills that to the last pixel.
    const std::size_t content = svg.find('>', svg.find("<svg")) + 1;
    // Art of 100 by 50 asked for at 300 by 100 keeps the viewBox 0 0 100 50 and is scaled by 3
    // across and 2 down.
    const std::string sized =
        base::Format(R"(<svg width="{0}" height="{1}" viewBox="0 0 {2} {3}" preserveAspectRatio="none">)", width,
                     height, art.x, art.y) +
        svg.substr(content);

    // The stream reads from `sized` without copying it, so that string must outlive the load.
    SDL_RWops* source = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(source, 0, 0);
    SDL_RWclose(source);
    const auto surface = Own(loaded, "A picture cannot be rasterised");

    // Rows are copied one by one because the surface's pitch may exceed the width; texels that the
    // surface does not cover stay clear.
    std::vector<Color32> rows(static_cast<std::size_t>(width) * height, kClear.ToColor32());
    for (int row = 0; row < std::min(height, surface->h); ++row)
        std::memcpy(&rows[static_cast<std::size_t>(row) * width],
                    static_cast<const char*>(surface->pixels) + static_cast<std::ptrdiff_t>(row) * surface->pitch,
                    std::min(width, surface->w) * sizeof(Color32));
    return rows;
}

}  // namespace

Texture::Texture(int width, int height) : _width(width), _height(height) {
    if (width < 1 || height < 1) throw base::ArgumentException("A texture needs at least one pixel.");
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill) {
    std::shared_ptr<Texture> texture(new Texture(width, height));
    texture->_rows.assign(static_cast<std::size_t>(width) * height, fill.ToColor32());
    return texture;
}

std::shared_ptr<Texture> Texture::FromSvg(std::string svg, int width, int height) {
    std::shared_ptr<Texture> texture(new Texture(width, height));
    texture->_svg = std::move(svg);
    return texture;
}

Color Texture::GetPixel(int x, int y) const {
    // At height 4, y = 0 reads row 3, while y = 9 is clamped to 3 and reads row 0.
    const int row = _height - 1 - std::clamp(y, 0, _height - 1);
    return Color::From(Rows()[row * _width + std::clamp(x, 0, _width - 1)]);
}

std::vector<Color> Texture::GetPixels(int x, int y, int width, int height) const {
    std::vector<Color> pixels;
    for (int row = std::max(y, 0); row < std::min(y + height, _height); ++row)
        for (int column = std::max(x, 0); column < std::min(x + width, _width); ++column)
            pixels.push_back(GetPixel(column, row));
    return pixels;
}

void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    if (IsVectorArt()) {
        // The art must be drawn into _rows before its text is cleared, since Rasterize() reads
        // that text.
        Rows();
        _svg.clear();
    }
    _rows[(_height - 1 - y) * _width + x] = color.ToColor32();
}

const std::vector<Color32>& Texture::Rows() const {
    if (_rows.empty()) _rows = Rasterize(_width, _height);
    return _rows;
}

std::vector<Color32> Texture::Rasterize(int width, int height) const {
    std::optional<Prepared> prepared;
    {
        // The lock covers only the swap, so waiting for the texels does not hold it. A result of
        // another size delays the return until its thread has finished, as the future's destructor
        // waits for it.
        const std::lock_guard lock(_preparing);
        prepared.swap(_prepared);
    }
    if (prepared && prepared->width == width && prepared->height == height) return prepared->rows.get();
    return RasterizeSvg(_svg, {_width, _height}, {width, height});
}

void Texture::Prepare(int width, int height) {
    const std::lock_guard lock(_preparing);
    // A request at another size is ignored too, until Rasterize() has emptied the slot.
    if (!IsVectorArt() || _prepared) return;
    // From a copy of the art, which SetPixel() may clear meanwhile.
    const auto rasterize = [svg = _svg, art = glm::ivec2(_width, _height), size = glm::ivec2(width, height)] {
        return RasterizeSvg(svg, art, size);
    };
    try {
        _prepared = Prepared{width, height, std::async(std::launch::async, rasterize)};
    } catch (const std::system_error&) {
        // Without a thread of its own, the art is rasterised when it is asked for.
    }
}

}  // namespace engine
