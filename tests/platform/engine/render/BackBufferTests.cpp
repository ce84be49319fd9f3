#include "platform/engine/render/BackBuffer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/engine/render/SdlHandles.h"

namespace engine {
namespace {

/// A renderer that draws into memory, and a driver that shows each frame in one of three ways.
struct Drawing {
    enum class Shows { kByCopying, kByWiping, kByFlipping };

    explicit Drawing(Shows shows) : shows(shows) {}

    /// Returns whether the back buffer said that the window held the last frame. Each frame is a new shade.
    bool Frame(BackBuffer& buffer) {
        const bool holds = buffer.BeginFrame(*renderer);
        if (!holds) {
            SDL_SetRenderDrawColor(renderer.get(), 30, 60, static_cast<Uint8>(frames++ * 16), 255);
            SDL_RenderClear(renderer.get());
        }
        buffer.EndFrame(*renderer);
        SDL_RenderPresent(renderer.get());
        auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
        const auto bytes = static_cast<std::size_t>(surface->pitch * surface->h);
        if (shows == Shows::kByWiping) std::memset(pixels, 0, bytes);
        if (shows == Shows::kByFlipping) {  // The next frame is drawn over the one before the last.
            other.resize(bytes);
            std::vector<std::uint8_t> shown(pixels, pixels + bytes);
            std::memcpy(pixels, other.data(), bytes);
            other = std::move(shown);
        }
        return holds;
    }

    Shows shows;
    int frames = 0;
    std::vector<std::uint8_t> other;
    SdlPtr<SDL_Surface> surface{Own(SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32), "surface")};
    SdlPtr<SDL_Renderer> renderer{Own(SDL_CreateSoftwareRenderer(surface.get()), "renderer")};
};

/// The frames, from the first, that it said held the last frame.
std::vector<int> Holding(Drawing& drawing, BackBuffer& buffer, int frames) {
    std::vector<int> holding;
    for (int frame = 0; frame < frames; ++frame)
        if (drawing.Frame(buffer)) holding.push_back(frame);
    return holding;
}

TEST(BackBuffer, TriesWhetherTheLastFrameIsHeld) {
    // The first frame, the one that marks and the one that reads the mark and draws over it are drawn whole.
    Drawing drawing(Drawing::Shows::kByCopying);
    BackBuffer buffer;
    EXPECT_EQ(Holding(drawing, buffer, 5), (std::vector{3, 4}));

    const SDL_Rect smaller{2, 2, 30, 20};
    SDL_RenderSetViewport(drawing.renderer.get(), &smaller);
    EXPECT_EQ(Holding(drawing, buffer, 5), (std::vector{3, 4})) << "in another place";
    buffer.Restart();
    EXPECT_EQ(Holding(drawing, buffer, 4), (std::vector{3}));

    // After a while it tries again.
    const std::vector<int> held = Holding(drawing, buffer, BackBuffer::kTrialEvery + 10);
    EXPECT_EQ(held.size(), BackBuffer::kTrialEvery + 10 - 3);
}

TEST(BackBuffer, AWindowThatIsWipedOrFlippedIsDrawnWhole) {
    for (const auto shows : {Drawing::Shows::kByWiping, Drawing::Shows::kByFlipping}) {
        SCOPED_TRACE(static_cast<int>(shows));
        Drawing drawing(shows);
        BackBuffer buffer;
        EXPECT_TRUE(Holding(drawing, buffer, 2 * BackBuffer::kTrialEvery).empty());
    }
}

}  // namespace
}  // namespace engine
