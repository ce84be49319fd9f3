// Painter: draws a frame with an SDL renderer. It batches triangles, and keeps the rasterised art.
#pragma once

#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/engine/render/BackBuffer.h"
#include "platform/engine/render/Damage.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/Occlusion.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/StillLayers.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Overlay;
class RasterCache;
class Renderer;

struct PaintedVertex {
    /// On the screen.
    glm::vec2 position;
    Color32 color;
    /// As fractions of the texture, from its top left corner.
    glm::vec2 uv;
};

/// In the order of Rect::Corners().
using PaintedQuad = std::array<PaintedVertex, 4>;

/// The world's still renderers that lie next to one another in depth (the longest such run) are drawn once into a
/// texture of their own while the camera stands still, and from it, with its clear cells left out and its opaque ones
/// unblended: a processor that draws then fills what they cover once, rather than once for each of them.
///
/// A frame's batches are handed to the renderer together at its end, less what the opaque parts drawn after them
/// hide: the triangles that they cover wholly are left out, and each batch is cut to the part that may still show.
///
/// Where the window still holds the last frame as the next begins, only the parts of the screen over which that frame
/// draws something else are drawn again. At the menu most of the screen stands still.
class Painter {
public:
    /// The renderer must outlive the painter. Its viewport is the screen.
    explicit Painter(SDL_Renderer& renderer);
    ~Painter();

    /// Draws the world as the main camera sees it, then the overlays.
    void DrawFrame();

    /// The window may no longer hold the last frame (it was shown anew or resized): frames are drawn whole until it
    /// is seen to hold them again.
    void WindowMayHaveLost() { _backBuffer.Restart(); }
    /// The renderer's textures have lost their texels, or may have, and the window its frame: the art is made again.
    void TexturesLost();

    /// The Screen::Scale() for which art is rasterised. While the window is being resized it lags behind.
    float RasterScale() const;

    /// Stretches the sprite over `rect`.
    void DrawSprite(const Sprite& sprite, const Rect& rect, const Affine& toScreen, Color tint);
    /// The sprite's border keeps its size, one unit to a pixel, unless `rect` is too small for that.
    void DrawSliced(const Sprite& sprite, const Rect& rect, const Affine& toScreen, Color tint);
    void DrawRect(const Rect& rect, const Affine& toScreen, Color color);
    void DrawMesh(const Mesh& mesh, const Affine& toScreen, Color tint);
    void DrawQuad(const Texture& texture, const PaintedQuad& quad);
    /// What follows is drawn only inside that part of the screen.
    void SetClip(const std::optional<Rect>& clip);

private:
    void DrawAll();
    void DrawWorld();
    /// Into `_kept`, unless art is still to be rasterised.
    void Keep(const std::vector<std::pair<Renderer*, Affine>>& layers);
    /// A raster's filled and opaque parts, or the whole of it where it has none.
    void DrawParts(SDL_Texture* raster, const std::vector<Rect>& filled, const std::vector<Rect>& opaque,
                   const Rect& rect, const Affine& toScreen, Color tint);
    bool IsVisible(const Rect& onScreen) const;
    void AddQuad(SDL_Texture* texture, const PaintedQuad& quad, bool blended = true);
    /// The software renderer's triangles are not filtered, but this way of drawing is.
    void CopyRectangle(SDL_Texture& texture, const PaintedQuad& quad);
    /// Triangles that cover their pixels wholly may be drawn without blending.
    void Use(SDL_Texture* texture, bool blended = true);
    /// Ends the batch being added to.
    void Flush();
    /// Hands the batches to the renderer, whole, and forgets them. Art not yet rasterised drops them all.
    void Submit();
    /// The same at the end of a frame, of which it draws only the parts of the screen that changed, where it may.
    void SubmitFrame();
    /// What the end of the frame draws, in pixels with Y up: the whole screen, unless this frame is compared with the
    /// last, which the window still holds. Notes the frame's uploads and digest for the next.
    /// Kept until the next frame.
    const std::vector<Rect>& TakeChangedAreas();
    /// The batches, in each of the areas, from the clear up.
    void Draw(const std::vector<Rect>& areas);
    void Forget();
    void Clear(const Rect& area);
    struct Batch;
    /// The part of it that lies in `area`.
    void DrawBatch(const Batch& batch, const Rect& area);
    /// Of the triangle whose first index is at `index`, with Y up: before Draw() turns it to SDL's.
    Rect BoundsOf(std::size_t index) const;
    /// Of the batches, into `_damage`, and each triangle's bounds into `_bounds`.
    void Digest();
    /// Leaves out of each batch what is drawn over later by opaque parts.
    void LeaveOutHidden();

    SDL_Renderer& _renderer;
    std::unique_ptr<RasterCache> _rasters;
    bool _isSoftware = false;
    Rect _screen;
    std::optional<Rect> _clip;
    SDL_Texture* _texture = nullptr;
    bool _blended = true;
    enum class Blending : char { kNone, kAlpha, kPremultiplied };
    struct Batch {
        SDL_Texture* texture;
        Blending blending;
        /// Of whole pixels, on the screen: the clip, and then what may show.
        std::optional<Rect> clip;
        /// Three for each triangle, in `_indices`.
        std::size_t first, end;
    };
    /// Of the frame so far, in the order given.
    std::vector<Batch> _batches;
    std::vector<PaintedVertex> _vertices;
    std::vector<int> _indices;
    /// The upright opaque quads, with the batch that each is in.
    std::vector<std::pair<Rect, std::size_t>> _opaque;
    Occlusion _occlusion;
    StillLayers _still;
    /// Of the screen's size; its texels' colours are multiplied by their alpha. Freed while the camera moves.
    struct Kept;
    std::unique_ptr<Kept> _kept;
    BackBuffer _backBuffer;
    /// Whether the window holds the last frame as this one begins.
    bool _holdsLastFrame = false;
    Damage _damage;
    /// RasterCache::Uploads() at the end of the last frame.
    unsigned _uploads = 0;
    /// Whether this frame has had batches drawn before its end.
    bool _drawnBefore = false;
    /// The screen is to be cleared before the next batches are drawn.
    bool _clear = false;
    /// The indices of the triangles of a batch that meet a part of the screen.
    std::vector<int> _meeting;
    /// Of each triangle of the frame, by its first index over three, with Y up: from Digest(), for drawing in part.
    std::vector<Rect> _bounds;
    /// What a frame works with, kept from frame to frame so that one in which nothing new appears allocates nothing.
    struct Item {
        /// Depth, order, and the place among the enabled renderers.
        std::tuple<float, int, int> depth;
        Renderer* renderer;
        Affine toWorld;
    };
    std::vector<Item> _items;
    std::vector<StillLayers::Layer> _layers;
    std::vector<std::pair<Renderer*, Affine>> _run;
    std::vector<Overlay*> _overlays;
    /// The one area of the whole screen.
    std::vector<Rect> _wholeScreen;
};

}  // namespace engine
