// Window: shows every frame, feeds the input, and gives the app the desktop's clipboard and browser.
#pragma once

#include <memory>
#include <string>

namespace engine {

/// It can be resized. The screen is the largest 9:16 rectangle in its middle. One at a time, on the main thread.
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
