#include "platform/engine/render/BackBuffer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/engine/render/SdlHandles.h"

namespace engine {
namespace {

/// A renderer that draws into memory, which holds each frame until it is drawn over, unless `wipe` is set.
struct Drawing {
    SdlPtr<SDL_Surface> surface{Own(SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32), "surface")};
    SdlPtr<SDL_Renderer> renderer{Own(SDL_CreateSoftwareRenderer(surface.get()), "renderer")};
    bool wipe = false;

    /// Returns whether the back buffer said that the window held the last frame.
    bool Frame(BackBuffer& buffer) {
        const bool holds = buffer.HoldsLastFrame(*renderer);
        if (!holds) {
            SDL_SetRenderDrawColor(renderer.get(), 30, 60, 90, 255);
            SDL_RenderClear(renderer.get());
        }
        buffer.EndFrame(*renderer);
        SDL_RenderPresent(renderer.get());
        if (wipe) SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 30, 60, 90, 255));
        return holds;
    }
};

TEST(BackBuffer, TriesWhetherTheLastFrameIsHeld) {
    Drawing drawing;
    BackBuffer buffer;
    EXPECT_FALSE(drawing.Frame(buffer)) << "the first frame";
    EXPECT_FALSE(drawing.Frame(buffer)) << "the one that marks";
    EXPECT_FALSE(drawing.Frame(buffer)) << "the one that reads the mark, and draws over it";
    EXPECT_TRUE(drawing.Frame(buffer));
    EXPECT_TRUE(drawing.Frame(buffer));

    // Another viewport starts the trial again.
    const SDL_Rect smaller{2, 2, 30, 20};
    SDL_RenderSetViewport(drawing.renderer.get(), &smaller);
    EXPECT_FALSE(drawing.Frame(buffer));
    EXPECT_FALSE(drawing.Frame(buffer));
    EXPECT_FALSE(drawing.Frame(buffer));
    EXPECT_TRUE(drawing.Frame(buffer));
}

TEST(BackBuffer, ABufferThatIsNotHeldIsDrawnWholeForEver) {
    Drawing drawing;
    drawing.wipe = true;
    BackBuffer buffer;
    for (int frame = 0; frame < 10; ++frame) EXPECT_FALSE(drawing.Frame(buffer)) << frame;
}

}  // namespace
}  // namespace engine
