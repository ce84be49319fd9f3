// BackBuffer: finds out whether the window still holds the last frame when the next one begins.
#pragma once

#include <cstdint>

struct SDL_Renderer;

namespace engine {

/// A driver may show a frame by copying it to the screen, and then the next is drawn over it (a processor that draws
/// does so), or it may hand over the buffer and give another. Few drivers say which, so it is tried: one frame's
/// first pixel is read, the next one sets that pixel to another colour, and the frame after it reads the pixel again
/// before anything is drawn. That pixel shows in its other colour for one frame. The trial starts again whenever the
/// window or the screen in it changes its size or place, and until it ends each frame is drawn whole.
class BackBuffer {
public:
    /// Before anything of a frame is drawn: whether the window holds the last frame, and so only what changed need
    /// be drawn.
    bool HoldsLastFrame(SDL_Renderer& renderer);
    /// After the frame is drawn, before it is shown.
    void EndFrame(SDL_Renderer& renderer);

private:
    enum class Trial : char { kFirst, kMark, kRead, kHolds, kLoses };

    struct Place {
        int width = 0, height = 0;
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Place&) const = default;
    };
    static Place PlaceOf(SDL_Renderer& renderer);
    /// The screen's top left pixel.
    static std::uint32_t ReadPixel(SDL_Renderer& renderer);

    Trial _trial = Trial::kFirst;
    Place _place;
    std::uint32_t _first = 0, _marked = 0;
};

}  // namespace engine
