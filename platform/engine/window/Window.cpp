/*
 * Keeps a 9:16 picture in a resizable SDL window and turns SDL's events into the engine's input.
 * PumpEvents translates what is waiting and then measures the window anew; Draw runs apart from
 * it, as a subscriber to the render phase. Both rely on the viewport that FitScreen computes: Draw
 * paints into it, and ScreenPoint maps window positions to it. The Sdl object also installs the
 * Desktop device, and takes it out when destroyed.
 */
#include "platform/engine/window/Window.h"

#include "base/process/Environment.h"
#include "base/text/Numbers.h"
#include "platform/engine/Application.h"
#include "platform/engine/Console.h"
#include "platform/engine/Quit.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Painter.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/SdlHandles.h"

namespace engine {
namespace {

constexpr glm::ivec2 kShape{9, 16};
// In multiples of the shape.
constexpr int kOpeningSize = 50, kSmallestSize = 15;
/// What a title bar may take of the display's height.
constexpr int kFrameAllowance = 48;

class VideoSystem {
public:
    VideoSystem() {
        // SDL would otherwise handle SIGINT and SIGTERM itself; here that is left to
        // CatchQuitSignals.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Without this a finger would arrive twice, as a touch and as a made-up mouse press.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");

        // Left to itself, SDL would fall back to a driver that shows nothing.
        const bool chosen = base::EnvironmentVariable("SDL_VIDEODRIVER").has_value();
        const bool wayland = base::EnvironmentVariable("WAYLAND_DISPLAY").has_value();
        // X11 is tried first even under Wayland, which is the second choice.
        if (!chosen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, wayland ? "x11,wayland" : "x11", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return;
        throw base::Exception(chosen ? std::string("The video driver cannot start: ") + SDL_GetError()
                                     : "There is no display. To run without one, set SDL_VIDEODRIVER=dummy.");
    }
    VideoSystem(const VideoSystem&) = delete;
    VideoSystem& operator=(const VideoSystem&) = delete;
    ~VideoSystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

class Desktop final : public Device {
public:
    /// SDL starts xdg-open with the address as its one argument.
    void OpenUrl(const std::string& address) override {
        const bool known =
            address.starts_with("https://") || address.starts_with("http://") || address.starts_with("mailto:");
        // Other schemes do not reach the desktop's opener, which could start whatever program is
        // registered for them.
        if (!known || SDL_OpenURL(address.c_str()) != 0) Console::Warning("'" + address + "' cannot be opened.");
    }

    std::string Clipboard() const override {
        // SDL hands over the memory; the string is copied out before the temporary pointer frees
        // it.
        return std::unique_ptr<char, decltype(&SDL_free)>(SDL_GetClipboardText(), SDL_free).get();
    }

    void SetClipboard(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }
};

SdlPtr<SDL_Window> OpenWindow(const std::string& title) {
    // With the dummy driver these bounds stay: 450 / 9 and (848 - 48) / 16 both give 50, the
    // opening size.
    SDL_Rect room{0, 0, kShape.x * kOpeningSize, kShape.y * kOpeningSize + kFrameAllowance};
    if (std::string_view(SDL_GetCurrentVideoDriver()) != "dummy") SDL_GetDisplayUsableBounds(0, &room);
    // A usable area of 1366 by 720 gives min(151, 42) = 42, and so a window of 378 by 672.
    const int fitting = std::min(room.w / kShape.x, (room.h - kFrameAllowance) / kShape.y);
    const glm::ivec2 size = kShape * std::clamp(fitting, kSmallestSize, kOpeningSize);

    // Hidden until it has its renderer, which may have to make it anew.
    auto window = Own(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                       SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI),
                      "The window cannot be opened");
    SDL_SetWindowMinimumSize(window.get(), kShape.x * kSmallestSize, kShape.y * kSmallestSize);
    return window;
}

}  // namespace

class Window::Sdl {
public:
    explicit Sdl(const std::string& title) : _window(OpenWindow(title)) {
        SDL_ShowWindow(_window.get());
        FitScreen();
        _painter.emplace(*_renderer);
        DescribeGraphics();
        Device::Replace(std::make_shared<Desktop>());
    }

    ~Sdl() { Device::Replace(nullptr); }

    void PumpEvents() {
        for (SDL_Event event; SDL_PollEvent(&event);) Translate(event);
        // Comes after the events, so that a resize among them counts for this frame; the events
        // themselves were mapped with the previous sizes.
        FitScreen();
        // With 3, every third call taps a point halfway across and 85 % down the window. 0 or less
        // turns this off.
        if (_tapEvery > 0 && ++_framesSinceTap == _tapEvery) {
            _framesSinceTap = 0;
            const glm::vec2 thumb = ScreenPoint({0.5f, 0.85f});
            Input::Push(PointerInput{PointerAction::Down, thumb});
            Input::Push(PointerInput{PointerAction::Up, thumb});
        }
    }

    // A hidden window counts as minimised too, so RunFrameLoop pauses the app for both.
    bool IsMinimized() const { return SDL_GetWindowFlags(_window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN); }

private:
    void DescribeGraphics() const {
        SDL_RendererInfo renderer{};
        SDL_GetRendererInfo(_renderer.get(), &renderer);
        SystemInfo::Modify([&](SystemInfo& info) {
            info.graphicsDeviceType = renderer.name;
            info.graphicsDeviceName = SDL_GetCurrentVideoDriver();
        });
    }

    void FitScreen() {
        SDL_GetWindowSize(_window.get(), &_windowSize.x, &_windowSize.y);
        SDL_GetRendererOutputSize(_renderer.get(), &_outputSize.x, &_outputSize.y);
        // The largest 9:16 area that fits: an output of 1000 by 800 allows min(1000, 450) by
        // min(800, 1777), so 450 by 800, with 275 free on either side.
        const glm::ivec2 size =
            glm::min(_outputSize, {_outputSize.y * kShape.x / kShape.y, _outputSize.x * kShape.y / kShape.x});
        const glm::ivec2 corner = (_outputSize - size) / 2;
        _viewport = {corner.x, corner.y, size.x, size.y};
        if (size != Screen::Size()) Screen::SetSize(size);
    }

    void Draw() {
        SDL_RenderSetViewport(_renderer.get(), &_viewport);
        _painter->DrawFrame();
        SDL_RenderPresent(_renderer.get());
    }

    /// From fractions of the window, from its top left corner.
    glm::vec2 ScreenPoint(glm::vec2 fractions) const {
        // The result counts from the bottom left corner of the viewport, with y upwards. In a 1000
        // by 800 output, whose viewport starts at 275, the fractions (0.5, 0.85) give pixel (500,
        // 680) and the point (225, 120). Positions beside the viewport give values outside the
        // screen.
        const glm::vec2 pixel = fractions * glm::vec2(_outputSize);
        return {pixel.x - _viewport.x, _viewport.y + _viewport.h - pixel.y};
    }

    // Half a unit is added to hit the middle of a window unit. Dividing by the window's size, not
    // the output's, keeps this right on dense displays, where SDL counts the mouse in window
    // units.
    glm::vec2 MousePoint(int x, int y) const { return ScreenPoint((glm::vec2(x, y) + 0.5f) / glm::vec2(_windowSize)); }

    void TranslateMouseButton(const SDL_MouseButtonEvent& event) const {
        const auto action = event.state == SDL_PRESSED ? PointerAction::Down : PointerAction::Up;
        if (event.button == SDL_BUTTON_LEFT) Input::Push(PointerInput{action, MousePoint(event.x, event.y)});
    }

    void TranslateFinger(const SDL_TouchFingerEvent& event, PointerAction action) const {
        if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;  // A touchpad moves the mouse.
        // The 64-bit id is cut to its low 31 bits, so that it fits an int and is not negative.
        Input::Push(
            PointerInput{action, ScreenPoint({event.x, event.y}), static_cast<int>(event.fingerId & INT32_MAX)});
    }

    static void CancelPointers() {
        // Once the window is minimised, the release may go elsewhere or not come at all;
        // cancelling keeps a press from staying held.
        Input::Push(PointerInput{PointerAction::Cancel, Input::MousePosition()});
        for (const Touch& touch : Input::Touches())
            Input::Push(PointerInput{PointerAction::Cancel, touch.position, touch.pointer});
    }

    void Translate(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: return RequestQuit();
            case SDL_APP_LOWMEMORY: return Application::LowMemory().RaiseGuarded(Console::Exception);
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: return TranslateMouseButton(event.button);
            case SDL_MOUSEMOTION:
                return Input::Push(PointerInput{PointerAction::Move, MousePoint(event.motion.x, event.motion.y)});
            case SDL_MOUSEWHEEL:
                return Input::Push(WheelInput{MousePoint(event.wheel.mouseX, event.wheel.mouseY),
                                              {-event.wheel.preciseX, event.wheel.preciseY}});
            case SDL_FINGERDOWN: return TranslateFinger(event.tfinger, PointerAction::Down);
            case SDL_FINGERMOTION: return TranslateFinger(event.tfinger, PointerAction::Move);
            case SDL_FINGERUP: return TranslateFinger(event.tfinger, PointerAction::Up);
            case SDL_TEXTINPUT: return Input::Push(TextInput{event.text.text});
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_BACKSPACE) Input::Push(KeyInput::Backspace);
                if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
                    Input::Push(KeyInput::Enter);
                return;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET: return _painter->TexturesLost();
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED: return CancelPointers();
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED: return _painter->WindowMayHaveLost();
                }
                return;
        }
    }

    // Members are built in this order and destroyed in reverse: SDL's video must start before the
    // window and stop after it, and the painter must go before its renderer.
    VideoSystem _video;
    SdlPtr<SDL_Window> _window;
    SdlPtr<SDL_Renderer> _renderer =
        Own(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_PRESENTVSYNC), "There is nothing to draw with");
    std::optional<Painter> _painter;
    glm::ivec2 _windowSize{1};
    glm::ivec2 _outputSize{1};  // In pixels, of which a dense display has more than the window's size says.
    SDL_Rect _viewport{};
    const int _tapEvery =
        base::ParseInteger<int>(base::EnvironmentVariable("TUMBAK_TAP_EVERY").value_or("0")).value_or(0);
    int _framesSinceTap = 0;
    // Declared last, so that it is destroyed before the painter and the renderer that Draw uses.
    base::Subscription _everyFrame = Application::On(FramePhase::Render).Subscribe([this] { Draw(); });
};

Window::Window(const std::string& title) : _sdl(std::make_unique<Sdl>(title)) {}

// Defined here, where Sdl is a complete type, as unique_ptr needs it to delete one.
Window::~Window() = default;

void Window::PumpEvents() {
    _sdl->PumpEvents();
}

bool Window::IsMinimized() const {
    return _sdl->IsMinimized();
}

}  // namespace engine
