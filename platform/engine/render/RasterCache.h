// RasterCache: the painter's copies of textures, on the graphics device. Only for .cpp files.
#pragma once

#include <map>

#include "platform/engine/render/SdlHandles.h"
#include "platform/engine/render/Texture.h"

namespace engine {

/// Vector art is rasterised at the screen's scale times a power of two, the least that is sharp enough. So the UI
/// gets one texel to a pixel, and nothing is ever shrunk by more than half, which filtering does cleanly.
class RasterCache {
public:
    explicit RasterCache(SDL_Renderer& renderer);

    /// Forgets dead textures, and follows the screen's scale once that has stopped changing.
    void BeginFrame();
    float Scale() const { return _scale; }

    /// For drawing with `magnification` screen pixels to each of the texture's.
    SDL_Texture* Get(const Texture& texture, float magnification);
    /// Before drawing: brings the copies that Get() has given up to date, each once however often it has changed.
    void UploadChanges();

private:
    struct Raster {
        std::weak_ptr<const Texture> source;
        SdlPtr<SDL_Texture> copy;
        int version = 0;
    };

    SdlPtr<SDL_Texture> Upload(const std::vector<Color32>& rows, int width, int height) const;
    SdlPtr<SDL_Texture> UploadArt(const Texture& texture, int level) const;

    SDL_Renderer& _renderer;
    float _scale;
    float _nextScale;
    int _steadyFrames = 0;
    std::map<std::pair<const Texture*, int>, Raster> _rasters;  // By texture and level.
    std::map<const Texture*, SDL_Texture*> _changed;
};

}  // namespace engine
