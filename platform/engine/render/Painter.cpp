/*
 * Turns a frame's sprites, rectangles and meshes into batches of triangles and hands them to SDL.
 * DrawFrame runs DrawAll, in which the world and then the overlays append to shared vertex and
 * index lists; Flush closes a batch before the texture, blending or clip changes. SubmitFrame
 * drops triangles that later opaque ones hide, compares the rest with the last frame and draws the
 * areas that changed. Submit draws the queue early, for work that cannot wait, after which the
 * rest of that frame is drawn over the whole screen. Positions have Y up until Draw flips them.
 */
#include "platform/engine/render/Painter.h"

#include <algorithm>
#include <numeric>
#include <string_view>

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RasterCache.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Screen.h"

namespace engine {
namespace {

// Texture rows run downwards, so the bottom of a rectangle takes v = 1 and its top v = 0; Corners
// yields (0, 1), (0, 0), (1, 0), (1, 1).
constexpr Rect kWholeTexture{{0, 1}, {1, 0}};

PaintedQuad MakeQuad(const Rect& rect, const Affine& toScreen, const Rect& uv, Color tint) {
    const auto corners = rect.Corners(), uvs = uv.Corners();
    const Color32 color = tint.ToColor32();
    PaintedQuad quad;
    for (int i = 0; i < 4; ++i) quad[i] = {toScreen * corners[i], color, uvs[i]};
    return quad;
}

/// In one colour, at any angle.
bool IsPlainRectangle(const PaintedQuad& quad) {
    const Affine sides{quad[2].position - quad[1].position, quad[1].position - quad[0].position};
    // The cosine of the angle between the sides has to stay below 0.01, which allows about half a
    // degree of error. A side of no length fails the strict comparison.
    const bool square = std::abs(glm::dot(sides.x, sides.y)) < 0.01f * glm::length(sides.x) * glm::length(sides.y);
    return square && std::ranges::count(quad, quad[0].color, &PaintedVertex::color) == 4;
}

/// The whole pixels of the screen, with Y up, that `clip` keeps; at least one.
Rect ClipPixels(const Rect& clip, const Rect& screen) {
    const Rect visible = clip.Intersection(screen);
    // A clip from 10.1 to 10.3 rounds to 10 on both sides, and the outer maximum widens it to 10
    // to 11.
    const glm::vec2 min = glm::round(visible.min), max = glm::max(glm::round(visible.max), min + 1.0f);
    return {min, max};
}

/// From pixels with Y up.
void ApplyClip(SDL_Renderer& renderer, const std::optional<Rect>& pixels, const Rect& screen) {
    if (!pixels) {
        SDL_RenderSetClipRect(&renderer, nullptr);
        return;
    }
    const glm::ivec2 min(pixels->min), max(pixels->max);
    // SDL's rectangle starts at its top: on a screen 600 high, pixels from 100 to 250 start at 600
    // - 250 = 350 and are 150 high.
    const SDL_Rect rect{min.x, static_cast<int>(screen.max.y) - max.y, max.x - min.x, max.y - min.y};
    SDL_RenderSetClipRect(&renderer, &rect);
}

/// Turned upside down on the screen, between Y up and SDL's Y down.
Rect Flipped(const Rect& rect, const Rect& screen) {
    return {{rect.min.x, screen.max.y - rect.max.y}, {rect.max.x, screen.max.y - rect.min.y}};
}

/// Of its bytes, which are its fields and nothing between them.
std::uint64_t DigestOf(const std::array<PaintedVertex, 3>& triangle) {
    // Padding bytes would have no set value, and equal triangles could then hash differently.
    static_assert(sizeof(PaintedVertex) == 2 * sizeof(glm::vec2) + sizeof(Color32));
    return std::hash<std::string_view>{}({reinterpret_cast<const char*>(triangle.data()), sizeof triangle});
}

void SetTint(SDL_Texture& texture, Color32 tint) {
    SDL_SetTextureColorMod(&texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(&texture, tint.a);
}

}  // namespace

struct Painter::Kept : RasterCache::Raster {};

Painter::Painter(SDL_Renderer& renderer)
    : _renderer(renderer), _rasters(std::make_unique<RasterCache>(renderer)), _kept(std::make_unique<Kept>()) {
    // Clear and DrawBatch return to this mode after they have used another.
    SDL_SetRenderDrawBlendMode(&_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(&_renderer, &info);
    _isSoftware = info.flags & SDL_RENDERER_SOFTWARE;
}

Painter::~Painter() = default;

void Painter::DrawFrame() {
    _rasters->BeginFrame();
    _screen = {{0, 0}, Screen::Size()};
    // Without the last frame's pixels, TakeChangedAreas falls back to the whole screen.
    _holdsLastFrame = !_isSoftware && _backBuffer.BeginFrame(_renderer);
    DrawAll();
    // Art that was not yet rasterised was left out, and nothing after it was drawn: now that all of it is there, the
    // frame is drawn again from the start.
    // Some of it may have been drawn, if it kept the still layers, so it is drawn whole.
    if (_rasters->RasterizePending()) {
        _holdsLastFrame = false;
        DrawAll();
    }
    if (!_isSoftware) _backBuffer.EndFrame(_renderer);
}

void Painter::DrawAll() {
    // DrawFrame may run this twice for one frame, so what the first pass noted is undone.
    _drawnBefore = false;
    DrawWorld();
    Overlay::InOrder(_overlays);
    for (Overlay* overlay : _overlays) {
        overlay->Draw(*this);
        // A clip that one overlay leaves set would otherwise cut the next one.
        SetClip(std::nullopt);
    }
    SubmitFrame();
}

void Painter::DrawWorld() {
    const Camera* camera = Camera::Main();
    if (_isSoftware) {
        SDL_SetRenderDrawColor(&_renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
        SDL_RenderClear(&_renderer);  // The whole window, also beside the screen.
    } else {
        _clear = true;  // Only where the frame changed.
    }
    if (!camera) return;
    if (camera->backgroundColor != kBlack) DrawRect(_screen, {}, camera->backgroundColor);

    // Of the same depth, in the order in which they were enabled. A stable sort would take a buffer each frame.
    std::vector<Item>& items = _items;
    items.clear();
    for (Renderer* renderer : Renderer::Enabled()) {
        const glm::mat4 matrix = renderer->GetTransform().LocalToWorld();
        // The place in the list is the last key, so no two items compare equal and the unstable
        // sort still gives one fixed order.
        items.push_back({{matrix[3].z, renderer->order, static_cast<int>(items.size())},
                         renderer,
                         {matrix[0], matrix[1], matrix[3]}});
    }
    std::ranges::sort(items, {}, &Item::depth);

    const Affine toScreen = camera->WorldToScreen();
    auto first = items.end(), last = items.end();
    // Finds the longest run of still renderers that are neighbours in depth order; with a moving
    // one between them, a single copy could not stand in for them all. For still, still, moving,
    // still, still, still it ends with items 3 to 5. The strict comparison keeps the first of
    // equally long runs.
    for (auto at = items.begin(); at != items.end();) {
        const auto start = std::ranges::find_if(at, items.end(), [](const Item& item) { return item.renderer->still; });
        at = std::find_if(start, items.end(), [](const Item& item) { return !item.renderer->still; });
        if (at - start > last - first) std::tie(first, last) = std::pair{start, at};
    }
    _layers.clear();
    _run.clear();
    for (auto at = first; at != last; ++at) {
        _run.emplace_back(at->renderer, toScreen * at->toWorld);
        _layers.push_back({at->renderer, _run.back().second, at->renderer->Look()});
    }
    // The software renderer draws each picture by itself, and is used where nothing is measured.
    if (_isSoftware || !_still.Follow(_layers, Screen::Size(), _rasters->Scale()))
        *_kept = {};
    else if (!_kept->copy)
        Keep(_run);

    for (auto at = items.begin(); at != items.end(); ++at) {
        // The copy takes the place of the whole run, at the run's own depth. It is as large as the
        // screen, hence the identity mapping. Setting at to last - 1 lets the loop's increment go
        // on right behind the run.
        if (at == first && _kept->copy) {
            DrawParts(_kept->copy.get(), _kept->filled, _kept->opaque, _screen, {}, kWhite);
            at = last - 1;
            continue;
        }
        at->renderer->Draw(*this, toScreen * at->toWorld);
    }
}

void Painter::Keep(const std::vector<std::pair<Renderer*, Affine>>& layers) {
    // The background that is queued belongs to the window, so it is drawn before the target
    // changes. This also uses up _clear; otherwise the second Submit would fill the new target
    // with opaque black.
    Submit();
    const glm::ivec2 size = _screen.Size();
    auto target = Own(SDL_CreateTexture(&_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.x, size.y),
                      "A texture cannot be made");
    SDL_SetTextureScaleMode(target.get(), SDL_ScaleModeNearest);
    SDL_SetRenderTarget(&_renderer, target.get());
    // Fully transparent, so that the background shows through the copy wherever the layers leave a
    // gap.
    SDL_SetRenderDrawColor(&_renderer, 0, 0, 0, 0);
    SDL_RenderClear(&_renderer);
    for (const auto& [renderer, toScreen] : layers) renderer->Draw(*this, toScreen);
    Submit();
    if (_rasters->HasPending()) {  // This frame is drawn again, and the next one keeps the layers.
        SDL_SetRenderTarget(&_renderer, nullptr);
        return;
    }
    // Read back a band at a time, which spares the peak of memory a second copy of the screen.
    constexpr int kBand = 32;
    std::vector<Color32> band(static_cast<std::size_t>(size.x * kBand));
    // The rows have to be asked for in ascending order, since the band is refilled at each
    // multiple of 32: row 70 lies in the band read at row 64, 6 rows in. The target must stay set
    // until the last row is read.
    RasterCache::FindParts(*_kept, size.x, size.y, [&](int y) {
        if (y % kBand == 0) {
            const SDL_Rect rows{0, y, size.x, std::min(kBand, size.y - y)};
            SDL_RenderReadPixels(&_renderer, &rows, SDL_PIXELFORMAT_RGBA32, band.data(), size.x * sizeof(Color32));
        }
        return band.data() + static_cast<std::size_t>(y % kBand * size.x);
    });
    SDL_SetRenderTarget(&_renderer, nullptr);
    // Set last: as long as copy is empty, DrawWorld draws the layers one by one and a later frame
    // can try again.
    _kept->copy = std::move(target);
}

void Painter::TexturesLost() {
    _rasters->Forget();
    *_kept = {};
    _backBuffer.Restart();
}

float Painter::RasterScale() const {
    return _rasters->Scale();
}

void Painter::DrawSprite(const Sprite& sprite, const Rect& rect, const Affine& toScreen, Color tint) {
    if (!sprite || tint.a <= 0 || !IsVisible(toScreen * rect)) return;
    const glm::vec2 stretch = rect.Size() / sprite.Size();
    // The longer of the two drawn axes sets the scale of the raster. A sprite of 100 by 50 in a
    // rectangle of 200 by 50, under a scaling by 1.5, has a stretch of (2, 1) and a magnification
    // of 3.
    const float magnification = Affine{toScreen.x * stretch.x, toScreen.y * stretch.y}.MaxScale();
    const RasterCache::Raster& raster = _rasters->Get(*sprite.texture, magnification);
    if (!raster.copy) return;
    // Parts that meet along a slanted edge might leave a pixel between them uncovered, or cover it twice, where one
    // part's corner lies on another's side. The software renderer copies each part by itself, with seams between them.
    const bool alongAxes = toScreen.x.y == 0 && toScreen.y.x == 0;
    if (!alongAxes || _isSoftware) return AddQuad(raster.copy.get(), MakeQuad(rect, toScreen, kWholeTexture, tint));
    DrawParts(raster.copy.get(), raster.filled, raster.opaque, rect, toScreen, tint);
}

void Painter::DrawParts(SDL_Texture* raster, const std::vector<Rect>& filled, const std::vector<Rect>& opaque,
                        const Rect& rect, const Affine& toScreen, Color tint) {
    // With no parts listed, the whole picture goes in as one quad.
    if (filled.empty() && opaque.empty()) return AddQuad(raster, MakeQuad(rect, toScreen, kWholeTexture, tint));
    const auto drawParts = [&](const std::vector<Rect>& parts, bool blended) {
        for (const Rect& part : parts) {
            // Parts are fractions with Y down, like texture coordinates, so they are turned over
            // to find their place: a part from 0 to 0.25 down the picture covers 0.75 to 1 of the
            // rectangle's height.
            const Rect piece{rect.PointAt({part.min.x, 1 - part.max.y}), rect.PointAt({part.max.x, 1 - part.min.y})};
            if (IsVisible(toScreen * piece))
                AddQuad(raster, MakeQuad(piece, toScreen, {{part.min.x, part.max.y}, {part.max.x, part.min.y}}, tint),
                        blended);
        }
    };
    // A tint with alpha below 255 makes opaque parts translucent, so they need blending. Without
    // it, AddQuad can note an upright part as hiding what lies beneath.
    drawParts(opaque, tint.ToColor32().a != 255);
    drawParts(filled, true);
}

void Painter::DrawSliced(const Sprite& sprite, const Rect& rect, const Affine& toScreen, Color tint) {
    if (!sprite || tint.a <= 0 || rect.IsEmpty() || !IsVisible(toScreen * rect)) return;
    const glm::vec2 low(sprite.border.left, sprite.border.bottom), high(sprite.border.right, sprite.border.top);
    // The maximum with 1 avoids a division by zero where there are no borders. Borders of 20 and
    // 20 in a rectangle 30 wide give 0.75, so each shrinks to 15 and the middle column vanishes.
    // Both axes take the smaller factor, which keeps the corners in proportion.
    const glm::vec2 room = rect.Size() / glm::max(low + high, 1.0f);
    const float shrink = std::min({1.0f, room.x, room.y});
    const glm::vec2 cuts[] = {rect.min, rect.min + low * shrink, rect.max - high * shrink, rect.max};
    const glm::vec2 uvs[] = {{0, 0}, low / sprite.Size(), 1.0f - high / sprite.Size(), {1, 1}};

    // The corners are drawn at their own size times shrink, however large the rectangle is, so its
    // stretch does not enter the scale as it does in DrawSprite.
    SDL_Texture* raster = _rasters->Get(*sprite.texture, toScreen.MaxScale() * shrink).copy.get();
    if (!raster) return;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect slice{{cuts[column].x, cuts[row].y}, {cuts[column + 1].x, cuts[row + 1].y}};
            // Rows are counted from the bottom but v from the top, hence 1 - v.
            const Rect uv{{uvs[column].x, 1 - uvs[row].y}, {uvs[column + 1].x, 1 - uvs[row + 1].y}};
            // A missing border or a shrunken middle leaves a slice without area.
            if (!slice.IsEmpty()) AddQuad(raster, MakeQuad(slice, toScreen, uv, tint));
        }
    }
}

void Painter::DrawRect(const Rect& rect, const Affine& toScreen, Color color) {
    if (color.a > 0 && IsVisible(toScreen * rect)) AddQuad(nullptr, MakeQuad(rect, toScreen, {}, color));
}

void Painter::DrawMesh(const Mesh& mesh, const Affine& toScreen, Color tint) {
    const auto colour = [tint](const MeshVertex& vertex) { return (Color::From(vertex.color) * tint).ToColor32(); };
    // Blending what covers its pixels wholly changes nothing, but costs a processor that draws a read of each one.
    Use(nullptr,
        !std::ranges::all_of(mesh.vertices, [&](const MeshVertex& vertex) { return colour(vertex).a == 255; }));
    // The mesh counts its vertices from 0, so its indices are shifted past those already queued:
    // with 8 queued, index 2 becomes 10. This has to come before the vertices are added, or the
    // shift would be too large.
    for (const int index : mesh.indices) _indices.push_back(static_cast<int>(_vertices.size()) + index);
    for (const MeshVertex& vertex : mesh.vertices)
        _vertices.push_back({toScreen * vertex.position, colour(vertex), {}});
}

void Painter::DrawQuad(const Texture& texture, const PaintedQuad& quad) {
    // A quad given by its corners has no mapping to take a magnification from, so the raster is
    // asked for at scale 1.
    if (SDL_Texture* raster = _rasters->Get(texture, 1).copy.get()) AddQuad(raster, quad);
}

void Painter::SetClip(const std::optional<Rect>& clip) {
    if (clip == _clip) return;
    // Flush reads _clip when it closes a batch, so what was queued under the old clip has to be
    // closed before it changes.
    Flush();
    _clip = clip;
}

bool Painter::IsVisible(const Rect& onScreen) const {
    return !onScreen.Intersection(_clip.value_or(_screen)).IsEmpty();
}

void Painter::AddQuad(SDL_Texture* texture, const PaintedQuad& quad, bool blended) {
    // This way bypasses the queue and draws at once, so CopyRectangle itself has to keep the
    // order.
    if (_isSoftware && texture && IsPlainRectangle(quad)) return CopyRectangle(*texture, quad);
    Use(texture, blended);
    // True when all sides lie along the axes, mirrored or not. The bounds of a slanted quad would
    // claim pixels that it does not cover.
    const bool upright = quad[0].position.x == quad[1].position.x && quad[1].position.y == quad[2].position.y &&
                         quad[2].position.x == quad[3].position.x && quad[3].position.y == quad[0].position.y;
    if (!blended && upright) {
        const Rect covered{glm::min(quad[0].position, quad[2].position), glm::max(quad[0].position, quad[2].position)};
        // _batches.size() is the number that the open batch gets at the next Flush, and
        // LeaveOutHidden matches it. The clip is rounded as Flush rounds it, so that no pixel
        // outside the batch's clip counts as covered.
        _opaque.emplace_back(covered.Intersection(_clip ? ClipPixels(*_clip, _screen) : _screen), _batches.size());
    }
    const int n = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), quad.begin(), quad.end());
    _indices.insert(_indices.end(), {n, n + 1, n + 2, n + 2, n + 3, n});
}

void Painter::CopyRectangle(SDL_Texture& texture, const PaintedQuad& quad) {
    // What is queued lies beneath this copy, so it has to reach the renderer first.
    Submit();
    if (_rasters->HasPending()) return;
    ApplyClip(_renderer, _clip ? std::optional(ClipPixels(*_clip, _screen)) : std::nullopt, _screen);
    glm::ivec2 texels;
    SDL_QueryTexture(&texture, nullptr, nullptr, &texels.x, &texels.y);
    // In the order of Corners, quad[1] is the top left and quad[3] the bottom right, which are the
    // least and greatest texels of an unmirrored picture.
    const glm::ivec2 from = glm::round(quad[1].uv * glm::vec2(texels)), to = glm::round(quad[3].uv * glm::vec2(texels));
    const SDL_Rect source{from.x, from.y, to.x - from.x, to.y - from.y};

    const glm::vec2 across = quad[2].position - quad[1].position, up = quad[1].position - quad[0].position;
    Rect unturned{quad[0].position, quad[2].position};  // An upright one keeps its corners, which its neighbours share.
    // SDL takes an upright target and turns it about its centre, so a turned quad is laid out
    // unturned first: its side lengths become width and height around the same centre.
    if (!Affine{across, up}.IsUpright())
        unturned = Affine::Scaling(1, unturned.Center()) * Rect::Around({glm::length(across), glm::length(up)});
    const Rect pixels{glm::round(unturned.min), glm::round(unturned.max)};
    const SDL_FRect target{pixels.min.x, _screen.max.y - pixels.max.y, pixels.Width(), pixels.Height()};
    // The cross product of the sides is negative for a mirrored quad. With across (10, 0) and up
    // (0, -5) it is -50 and the angle below is 180 degrees; a horizontal flip and half a turn
    // together put the picture upside down.
    const bool mirrored = across.x * up.y < across.y * up.x;

    SetTint(texture, quad[0].color);
    // SDL turns clockwise, and atan2(up.x, up.y) is the clockwise angle from straight up: up = (5,
    // 0) gives 90 degrees.
    SDL_RenderCopyExF(&_renderer, &texture, &source, &target, glm::degrees(std::atan2(up.x, up.y)), nullptr,
                      mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    // The tint is state of the texture and would carry over to its next use.
    SetTint(texture, {});
    SDL_RenderSetClipRect(&_renderer, nullptr);
}

void Painter::Use(SDL_Texture* texture, bool blended) {
    // A batch has one texture and one blending, and Flush reads both from the members, so it has
    // to run before they are replaced.
    if (texture != _texture || blended != _blended) Flush();
    _texture = texture;
    _blended = blended;
}

void Painter::Flush() {
    _rasters->UploadChanges();
    // Batches share one index list without gaps, so each starts where the one before ended. If
    // nothing was added since, no batch is made.
    const std::size_t first = _batches.empty() ? 0 : _batches.back().end;
    if (_indices.size() == first) return;
    const Blending blending = !_blended                                   ? Blending::kNone
                              : _texture && _texture == _kept->copy.get() ? Blending::kPremultiplied
                                                                          : Blending::kAlpha;
    _batches.push_back({_texture, blending, _clip ? std::optional(ClipPixels(*_clip, _screen)) : std::nullopt, first,
                        _indices.size()});
}

void Painter::Submit() {
    Flush();
    if (!_rasters->HasPending()) {  // Else this frame is drawn again.
        // The software renderer's edges may differ from the rule that the occlusion relies on.
        if (!_isSoftware) LeaveOutHidden();
        // What is drawn here is missing from the queue that SubmitFrame sees, so a comparison with
        // the last frame would be incomplete; TakeChangedAreas then takes the whole screen.
        _drawnBefore = true;
        _wholeScreen.assign(1, _screen);
        Draw(_wholeScreen);
    }
    Forget();
}

void Painter::SubmitFrame() {
    Flush();
    if (!_rasters->HasPending()) {
        // Comes before the areas are taken, so that a change wholly behind opaque art causes no
        // redraw, and so that Digest sees the same indices and clips as DrawBatch.
        if (!_isSoftware) LeaveOutHidden();
        Draw(TakeChangedAreas());
    }
    Forget();
}

const std::vector<Rect>& Painter::TakeChangedAreas() {
    // A texture that has changed may be drawn with the same triangles as before.
    const unsigned uploads = _rasters->Uploads();
    // Comes before the early returns, so that _uploads keeps up in frames that skip the
    // comparison.
    const bool uploaded = uploads != std::exchange(_uploads, uploads);
    _wholeScreen.assign(1, _screen);
    if (_isSoftware) return _wholeScreen;
    if (_drawnBefore || !_holdsLastFrame) {
        // This frame is not digested, so an older digest must not be left for the next frame to be
        // compared with.
        _damage.Forget();
        return _wholeScreen;
    }
    // Needed even when uploaded already decides the answer, since the next frame is compared with
    // this one.
    Digest();
    const std::vector<Rect>& areas = _damage.End();
    // Most of the screen, or many parts of it, are drawn sooner in one go.
    constexpr std::size_t kMostAreas = 16;
    const float changed = std::accumulate(areas.begin(), areas.end(), 0.0f, [](float sum, const Rect& area) {
        return sum + area.Width() * area.Height();
    });
    // On a screen of 800 by 600 the limit is 360000 pixels. An empty list passes too: Draw then
    // draws nothing, and the last frame stays.
    if (uploaded || areas.size() > kMostAreas || changed > 0.75f * _screen.Width() * _screen.Height())
        return _wholeScreen;
    return areas;
}

void Painter::Draw(const std::vector<Rect>& areas) {
    static_assert(sizeof(PaintedVertex) == sizeof(SDL_Vertex) &&
                  offsetof(PaintedVertex, uv) == offsetof(SDL_Vertex, tex_coord));
    // Flips the queue in place, so a queue can go through here once and is forgotten afterwards.
    // Digest has to run earlier, as _bounds and the areas have Y up.
    for (PaintedVertex& vertex : _vertices) vertex.position.y = _screen.max.y - vertex.position.y;  // SDL's Y is down.
    // Each area is drawn whole, from the clear up.
    for (const Rect& area : areas) {
        if (_clear) Clear(area);
        for (const Batch& batch : _batches) DrawBatch(batch, area);
    }
    // A later Submit in the same frame has to add to these pixels, not wipe them.
    _clear = false;
    SDL_RenderSetClipRect(&_renderer, nullptr);
}

void Painter::Forget() {
    // The lists refer to each other by position, so they are emptied together; their memory is
    // kept for the next frame.
    _batches.clear();
    _vertices.clear();
    _indices.clear();
    _opaque.clear();
}

void Painter::Clear(const Rect& area) {
    SDL_RenderSetClipRect(&_renderer, nullptr);  // A rectangle is filled within the clip, which an earlier area left.
    SDL_SetRenderDrawColor(&_renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    if (area == _screen) {
        SDL_RenderClear(&_renderer);  // The whole window, also beside the screen.
        return;
    }
    const Rect down = Flipped(area, _screen);
    const SDL_FRect rect{down.min.x, down.min.y, down.Width(), down.Height()};
    SDL_SetRenderDrawBlendMode(&_renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(&_renderer, &rect);
    SDL_SetRenderDrawBlendMode(&_renderer, SDL_BLENDMODE_BLEND);
}

void Painter::DrawBatch(const Batch& batch, const Rect& area) {
    // The kept layers were blended over clear texels, which leaves their colours multiplied by their alpha.
    static const SDL_BlendMode kPremultiplied =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // LeaveOutHidden may have removed every triangle of the batch.
    if (batch.first == batch.end) return;
    std::optional<Rect> clip = batch.clip;
    const int* indices = _indices.data() + batch.first;
    auto count = static_cast<int>(batch.end - batch.first);
    if (area != _screen) {  // Only the triangles that meet it.
        // A triangle that meets the area may reach beyond it, onto pixels that were not cleared,
        // where blending it again would change the colour.
        clip = clip.value_or(_screen).Intersection(area);
        if (clip->IsEmpty()) return;
        // _bounds has one entry for every three indices, so index 12 belongs to entry 4. Areas
        // smaller than the screen come from TakeChangedAreas, which has run Digest on this same
        // queue.
        _meeting.clear();
        for (std::size_t index = batch.first; index < batch.end; index += 3)
            if (!_bounds[index / 3].Intersection(area).IsEmpty())
                _meeting.insert(_meeting.end(), _indices.begin() + static_cast<std::ptrdiff_t>(index),
                                _indices.begin() + static_cast<std::ptrdiff_t>(index + 3));
        if (_meeting.empty()) return;
        indices = _meeting.data();
        count = static_cast<int>(_meeting.size());
    }
    const SDL_BlendMode blending = batch.blending == Blending::kNone            ? SDL_BLENDMODE_NONE
                                   : batch.blending == Blending::kPremultiplied ? kPremultiplied
                                                                                : SDL_BLENDMODE_BLEND;
    // The renderer takes the blending and the clip of each batch as they are when the batch is given.
    ApplyClip(_renderer, clip, _screen);
    if (batch.texture)
        SDL_SetTextureBlendMode(batch.texture, blending);
    else
        SDL_SetRenderDrawBlendMode(&_renderer, blending);
    // The cast relies on the layout that Draw asserts. The whole vertex list is passed because the
    // indices count from its start.
    SDL_RenderGeometry(&_renderer, batch.texture, reinterpret_cast<const SDL_Vertex*>(_vertices.data()),
                       static_cast<int>(_vertices.size()), indices, count);
    // The blend mode is state that lasts; CopyRectangle, for one, draws textures without setting
    // it.
    if (batch.texture)
        SDL_SetTextureBlendMode(batch.texture, SDL_BLENDMODE_BLEND);
    else
        SDL_SetRenderDrawBlendMode(&_renderer, SDL_BLENDMODE_BLEND);
}

Rect Painter::BoundsOf(std::size_t index) const {
    const glm::vec2 a = _vertices[static_cast<std::size_t>(_indices[index])].position,
                    b = _vertices[static_cast<std::size_t>(_indices[index + 1])].position,
                    c = _vertices[static_cast<std::size_t>(_indices[index + 2])].position;
    return {glm::min(glm::min(a, b), c), glm::max(glm::max(a, b), c)};
}

void Painter::Digest() {
    _damage.Begin(_screen.Size());
    _bounds.resize(_indices.size() / 3);
    for (const Batch& batch : _batches) {
        const Rect clip = batch.clip.value_or(_screen);
        // Texture and blending enter the digest too, so the same triangle with another picture
        // counts as a change.
        const std::uint64_t how =
            Damage::Mix(std::hash<const void*>{}(batch.texture), static_cast<std::uint64_t>(batch.blending));
        for (std::size_t index = batch.first; index < batch.end; index += 3) {
            const std::array triangle{_vertices[static_cast<std::size_t>(_indices[index])],
                                      _vertices[static_cast<std::size_t>(_indices[index + 1])],
                                      _vertices[static_cast<std::size_t>(_indices[index + 2])]};
            Rect& bounds = _bounds[index / 3];
            bounds = BoundsOf(index);
            _damage.Add(bounds, clip, Damage::Mix(how, DigestOf(triangle)));
        }
    }
}

void Painter::LeaveOutHidden() {
    _occlusion.Reset(_screen.Size());
    auto opaque = _opaque.rbegin();
    // Goes from the last batch to the first, so that at each step the grid holds what later
    // batches overwrite.
    for (std::size_t at = _batches.size(); at-- > 0;) {
        Batch& batch = _batches[at];
        const Rect limit = batch.clip.value_or(_screen);
        Rect shown{glm::vec2(limit.max), glm::vec2(limit.min)};  // Grows by each triangle that may show.
        std::size_t kept = batch.first;
        for (std::size_t index = batch.first; index < batch.end; index += 3) {
            const Rect bounds = BoundsOf(index).Intersection(limit);
            if (bounds.IsEmpty() || _occlusion.Hides(bounds)) continue;
            shown = {glm::min(shown.min, bounds.min), glm::max(shown.max, bounds.max)};
            // Moves the triangles that stay to the front of the batch, in their old order. kept
            // does not pass index, so no triangle is overwritten unread; if the second of three is
            // dropped, kept ends at first + 6.
            std::copy_n(_indices.begin() + static_cast<std::ptrdiff_t>(index), 3,
                        _indices.begin() + static_cast<std::ptrdiff_t>(kept));
            kept += 3;
        }
        batch.end = kept;
        // Visible works in whole blocks and may pass the limit, so the result is cut back to it.
        // At least one triangle was not hidden, so an uncovered block remains and the clip is not
        // empty.
        if (kept > batch.first) batch.clip = _occlusion.Visible(shown).Intersection(limit);
        // Covered after the batch's own triangles were tested, or an opaque quad would hide
        // itself. _opaque is in ascending order of batch, so one iterator walking backwards meets
        // the entries of each batch in turn.
        for (; opaque != _opaque.rend() && opaque->second == at; ++opaque) _occlusion.Cover(opaque->first);
    }
}

}  // namespace engine
