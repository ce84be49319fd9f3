/*
 * Checks a Window on SDL's dummy video driver, which needs no display. The fixture looks up the
 * SDL window behind it, and the tests act on that handle or push SDL events, then look at what the
 * engine made of them. One test resizes and clicks; the other runs the whole frame loop with a
 * component that hides the window and, once paused, asks to quit.
 */
#include <SDL.h>

#include <cstdlib>

#include "platform/engine/input/Input.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/window/FrameLoop.h"
#include "platform/engine/window/Window.h"
#include "tests/support/AppTest.h"

namespace engine {
namespace {

class UnseenWindow : public test::AppTest {
protected:
    UnseenWindow() {
        setenv("SDL_VIDEODRIVER", "dummy", true);
        window.emplace("Test");
        for (Uint32 id = 1; !native; ++id) native = SDL_GetWindowFromID(id);
    }

    std::optional<Window> window;
    SDL_Window* native = nullptr;
};

TEST_F(UnseenWindow, KeepsTheScreenAtNineToSixteenAndMapsClicksIntoIt) {
    EXPECT_EQ(Screen::Size(), glm::ivec2(450, 800));
    SDL_SetWindowSize(native, 1000, 640);
    window->PumpEvents();
    EXPECT_EQ(Screen::Size(), glm::ivec2(360, 640));

    for (const Uint8 button : {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT}) {
        SDL_Event click{
            .button = {.type = SDL_MOUSEBUTTONDOWN, .button = button, .state = SDL_PRESSED, .x = 330, .y = 40}};
        SDL_PushEvent(&click);
    }
    window->PumpEvents();
    Step();
    EXPECT_EQ(Input::Events().size(), 1u);
    // The 360 wide screen is centred in 1000, so it begins at x = 320 and 330 becomes 10. Height
    // counts from the bottom: 640 - 1 - 40 = 599.
    EXPECT_EQ(glm::ivec2(Input::MousePosition()), glm::ivec2(10, 599));
}

/// Hides the window in its first frame, and closes it once the app has been paused.
struct Hider : Component {
    explicit Hider(SDL_Window* hidden) : window(hidden) {}

    void Update() override {
        ++frames;
        SDL_HideWindow(window);
    }

    void OnApplicationPause(bool) override {
        SDL_Event close{.type = SDL_QUIT};
        SDL_PushEvent(&close);
    }

    SDL_Window* window;
    int frames = 0;
};

TEST_F(UnseenWindow, TheLoopPausesWhileTheWindowIsHiddenAndEndsWhenItIsClosed) {
    const auto& hider = GameObject::Create("Hider").AddComponent<Hider>(native);
    RunFrameLoop(App(), *window);
    EXPECT_TRUE(App().IsPaused());
    EXPECT_EQ(hider.frames, 1);
}

}  // namespace
}  // namespace engine
