/*
 * Draws a whole frame through a painter of its own into plain memory, then copies it into a
 * texture. Saving goes the other way, from a texture's rows through a surface to a PNG file.
 */
#include "platform/engine/render/Snapshot.h"

#include <SDL_image.h>

#include "base/files/File.h"
#include "platform/engine/render/Painter.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/SdlHandles.h"

namespace engine {
namespace {

// The surface borrows the rows without copying them, so they must outlive it and keep their size.
SdlPtr<SDL_Surface> SurfaceOver(std::vector<Color32>& rows, int width, int height) {
    return Own(SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), width, height, 32, width * sizeof(Color32),
                                                  SDL_PIXELFORMAT_RGBA32),
               "A surface cannot be made");
}

}  // namespace

std::shared_ptr<Texture> TakeSnapshot() {
    const glm::ivec2 size = Screen::Size();
    std::vector<Color32> rows(static_cast<std::size_t>(size.x) * size.y);
    const auto surface = SurfaceOver(rows, size.x, size.y);
    const auto renderer = Own(SDL_CreateSoftwareRenderer(surface.get()), "The software renderer cannot start");
    Painter(*renderer).DrawFrame();
    // SDL may still hold queued drawing commands; the rows are complete only after this.
    SDL_RenderFlush(renderer.get());

    auto snapshot = Texture::Create(size.x, size.y);
    // The rows are turned over: of 800, row 0 goes to y 799. Alpha becomes 1 throughout.
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            snapshot->SetPixel(x, size.y - 1 - y, Color::From(rows[y * size.x + x]).WithAlpha(1));
    return snapshot;
}

void SavePng(const Texture& texture, const std::string& path) {
    std::vector<Color32> rows = texture.Rows();
    if (IMG_SavePNG(SurfaceOver(rows, texture.Width(), texture.Height()).get(), path.c_str()) != 0)
        throw base::IOException("'" + path + "' cannot be written: " + SDL_GetError(), std::errc::io_error);
}

}  // namespace engine
