// Texture: a picture whose pixels can be read and written. Pixel (0, 0) is the bottom left one. Main thread only,
// but for Rasterize().
#pragma once

#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/types/SharedObject.h"
#include "platform/engine/render/Color.h"

namespace engine {

/// Always held by a shared_ptr. One that was made from vector art is drawn from that art, at the screen's own
/// resolution, until a pixel is written.
class Texture : public base::SharedObject<Texture> {
public:
    /// Throws base::ArgumentException for a size below 1.
    static std::shared_ptr<Texture> Create(int width, int height, Color fill = kClear);
    static std::shared_ptr<Texture> FromSvg(std::string svg, int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }

    /// Outside the texture, the nearest pixel of its edge.
    Color GetPixel(int x, int y) const;
    /// Row by row from the bottom; the part of the block that lies outside the texture is left out.
    std::vector<Color> GetPixels(int x, int y, int width, int height) const;
    /// Outside the texture, nothing happens.
    void SetPixel(int x, int y, Color color);
    /// Shows what was written since the last call.
    void Apply() { ++_version; }

    // For the painter.
    int Version() const { return _version; }
    bool IsVectorArt() const { return !_svg.empty(); }
    /// Row by row from the top.
    const std::vector<Color32>& Rows() const;
    /// The vector art at another size, row by row from the top. Any thread may call it while no pixel is written.
    std::vector<Color32> Rasterize(int width, int height) const;
    /// Starts rasterising the vector art at that size on a thread of its own, for the next Rasterize(), which takes
    /// those texels if it asks for that size and drops them if not. Until then they are held here. Does nothing for a
    /// picture of pixels, or while the art is already being prepared.
    void Prepare(int width, int height);

private:
    struct Prepared {
        int width, height;
        std::future<std::vector<Color32>> rows;
    };

    Texture(int width, int height);

    int _width;
    int _height;
    int _version = 0;
    std::string _svg;
    mutable std::vector<Color32> _rows;  // Of vector art, made when first asked for.
    mutable std::mutex _preparing;
    mutable std::optional<Prepared> _prepared;  // Guarded by _preparing.
};

}  // namespace engine
