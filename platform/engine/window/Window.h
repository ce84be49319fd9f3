// Window: shows every frame, feeds the input, and gives the app the desktop's clipboard and browser.
#pragma once

#include <memory>
#include <string>

namespace engine {

/// It can be resized. The screen is the largest 9:16 rectangle in its middle. One at a time, on the main thread.
///
/// For tests that play the real program without a display: TUMBAK_TAP_EVERY=<n> taps the point under the thumb (half
/// way across, 85% of the way down) every n frames, as a press and a release in one frame. Unset, or not a positive
/// number, it taps nothing.
class Window {
public:
    /// Throws base::Exception when there is no display, unless SDL_VIDEODRIVER asks for a driver that needs none.
    explicit Window(const std::string& title);
    ~Window();

    /// Passes on what has happened since the last call. Closing the window asks the app to quit.
    void PumpEvents();
    bool IsMinimized() const;

private:
    class Sdl;
    std::unique_ptr<Sdl> _sdl;
};

}  // namespace engine
