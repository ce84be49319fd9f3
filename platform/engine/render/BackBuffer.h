// BackBuffer: finds out whether the window still holds the last frame when the next one begins.
#pragma once

#include <array>
#include <cstdint>

struct SDL_Renderer;

namespace engine {

/// A driver may show a frame by copying it to the screen, and then the next is drawn over it (a software rasteriser
/// does so), or it may hand the buffer over and give another. Few drivers say which, so it is tried: one frame's first
/// pixel is read, the next one changes that pixel slightly, and the frame after it reads the pixel again before
/// anything is drawn. The trial starts again after a while, whatever it found, and whenever the window or the screen
/// in it changes its size or place or has to be drawn anew; until it holds, each frame is drawn whole.
class BackBuffer {
public:
    /// Frames after which the trial starts again: ten seconds at 60 frames a second.
    static constexpr int kTrialEvery = 600;

    /// Before anything of a frame is drawn. Returns whether the window holds the last frame, and so only what
    /// changed need be drawn.
    bool BeginFrame(SDL_Renderer& renderer);
    /// After the frame is drawn, before it is shown.
    void EndFrame(SDL_Renderer& renderer);
    /// The window may have lost what it held.
    void Restart() { _trial = Trial::kFirst; }

private:
    enum class Trial : char { kFirst, kMark, kRead, kHolds, kLoses };
    using Pixel = std::array<std::uint8_t, 4>;

    struct Place {
        int width = 0, height = 0;       // Of the window's pixels.
        int x = 0, y = 0, w = 0, h = 0;  // The viewport.
        bool operator==(const Place&) const = default;
    };
    static Place PlaceOf(SDL_Renderer& renderer);
    /// The screen's top left pixel, or nothing when it cannot be read. `mark` first changes it.
    static Pixel ReadCorner(SDL_Renderer& renderer, const Pixel* mark = nullptr);

    Trial _trial = Trial::kFirst;
    int _framesSinceTrial = 0;
    Place _place;
    Pixel _first{}, _marked{};
};

}  // namespace engine
