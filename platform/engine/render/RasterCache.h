// RasterCache: the painter's copies of textures, on the graphics device. Only for .cpp files.
#pragma once

#include <map>
#include <vector>

#include "platform/engine/render/Geometry.h"
#include "platform/engine/render/SdlHandles.h"
#include "platform/engine/render/Texture.h"

namespace engine {

/// Vector art is rasterised at the screen's scale times a power of two, the least that is sharp enough. So the UI
/// gets one texel to a pixel, and nothing is ever shrunk by more than half, which filtering does cleanly.
///
/// Each raster of vector art also knows where it is wholly clear, so that the painter need not fill those pixels: on
/// a processor that draws, they cost as much as any other.
class RasterCache {
public:
    struct Raster {
        std::weak_ptr<const Texture> source;
        SdlPtr<SDL_Texture> copy;
        int version = 0;
        /// The parts outside which every texel is clear (and so is what filtering takes from beside them), in
        /// fractions of the texture from its top left corner. Empty for all of it.
        std::vector<Rect> filled;
    };

    explicit RasterCache(SDL_Renderer& renderer);

    /// Forgets dead textures, and follows the screen's scale once that has stopped changing.
    void BeginFrame();
    float Scale() const { return _scale; }

    /// For drawing with `magnification` screen pixels to each of the texture's. Valid until the next BeginFrame().
    const Raster& Get(const Texture& texture, float magnification);
    /// Before drawing: brings the copies that Get() has given up to date, each once however often it has changed.
    void UploadChanges();

private:
    SdlPtr<SDL_Texture> Upload(const std::vector<Color32>& rows, int width, int height) const;
    Raster RasterizeArt(const Texture& texture, int level) const;

    SDL_Renderer& _renderer;
    float _scale;
    float _nextScale;
    int _steadyFrames = 0;
    std::map<std::pair<const Texture*, int>, Raster> _rasters;  // By texture and level.
    std::map<const Texture*, SDL_Texture*> _changed;
};

}  // namespace engine
