// RasterCache: the painter's copies of textures, on the graphics device. Only for .cpp files.
#pragma once

#include <functional>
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
/// a processor that draws, they cost as much as any other. It knows where it is wholly opaque too, since blending
/// costs such a processor a read of each pixel.
///
/// Vector art is not rasterised when it is first asked for, but with all the other art of that frame, on several
/// threads: the first frame needs the widest pictures of the game all at once.
class RasterCache {
public:
    struct Raster {
        std::weak_ptr<const Texture> source;
        /// Null until the art is rasterised.
        SdlPtr<SDL_Texture> copy;
        int version = 0;
        /// Together, the parts outside which every texel is clear (and so is what filtering takes from beside them),
        /// in fractions of the texture from its top left corner. Both empty for all of it, to be blended.
        std::vector<Rect> filled;
        /// Where every texel, and what filtering takes from beside it, is opaque: it may be drawn without blending.
        std::vector<Rect> opaque;
    };

    explicit RasterCache(SDL_Renderer& renderer);

    /// Sets the raster's filled and opaque parts from its texels. `row` is asked for each row in turn, from the top;
    /// what it gives must stay valid until it is asked for the next.
    static void FindParts(Raster& raster, int width, int height, const std::function<const Color32*(int y)>& row);

    /// The size of the raster that Get() makes for drawing `texture` with `magnification` screen pixels to each of its
    /// own, while the screen's scale stays as it is now.
    static glm::ivec2 SizeFor(const Texture& texture, float magnification);

    /// Forgets dead textures, and follows the screen's scale once that has stopped changing.
    void BeginFrame();
    float Scale() const { return _scale; }

    /// For drawing with `magnification` screen pixels to each of the texture's. Valid until the next BeginFrame().
    /// Vector art that has no raster yet gets one without a copy, which RasterizePending() makes.
    const Raster& Get(const Texture& texture, float magnification);
    /// Whether Get() has given a raster without a copy since the last RasterizePending().
    bool HasPending() const { return !_pending.empty(); }
    /// Rasterises the art that HasPending() waits for, each picture on a thread, and uploads it. Returns whether
    /// there was any. Rethrows the first failure of a picture.
    bool RasterizePending();
    /// Before drawing: brings the copies that Get() has given up to date, each once however often it has changed.
    void UploadChanges();
    /// Drops every raster, whose copy the device may have lost: each is made again when it is next asked for.
    void Forget();
    /// Grows each time a copy is made or changed: a texture that was drawn may now hold other texels.
    unsigned Uploads() const { return _uploads; }

private:
    SdlPtr<SDL_Texture> Upload(const std::vector<Color32>& rows, int width, int height);
    glm::ivec2 ArtSize(const Texture& texture, int level) const;

    SDL_Renderer& _renderer;
    float _scale;
    float _nextScale;
    int _steadyFrames = 0;
    std::map<std::pair<const Texture*, int>, Raster> _rasters;  // By texture and level.
    std::map<const Texture*, SDL_Texture*> _changed;
    std::vector<std::pair<Raster*, int>> _pending;  // With their levels.
    unsigned _uploads = 0;
};

}  // namespace engine
