// The yardstick of the app's own figures: a bare SDL loop that opens the window as the app does (the same hints, size,
// flags and renderer), and draws a vertical gradient and thirty blended sprites in it at 60 frames a second, sleeping
// between frames as the app's frame loop does. It runs until it is closed or sent SIGINT or SIGTERM.

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// WindowBench.cpp centres a rectangle of the same 450 x 800 on the display to find the pixels it
// reads, so the size must change in both places together.
constexpr int kWidth = 450, kHeight = 800, kFrameRate = 60, kSprites = 30, kSpriteSize = 96;

// Written by the signal handler and by the event loop; this type is one that a handler may set
// while the loop reads it.
volatile std::sig_atomic_t quitRequested = 0;

/// A soft disc whose edge fades out, so that blending has something to do.
SDL_Texture* MakeSprite(SDL_Renderer* renderer) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSpriteSize, kSpriteSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const float radius = kSpriteSize / 2.0f;
    for (int y = 0; y < kSpriteSize; ++y)
        for (int x = 0; x < kSpriteSize; ++x) {
            const float distance = std::hypot(x + 0.5f - radius, y + 0.5f - radius) / radius;
            // Opaque up to a third of the radius, then fading evenly to nothing at the rim: at two
            // thirds, 1.5 * 1/3 gives 0.5, an alpha of 127. The corners lie beyond the radius and
            // are clamped to 0.
            const auto alpha = static_cast<Uint32>(255 * std::clamp(1.5f * (1 - distance), 0.0f, 1.0f));
            // The pitch is in bytes and may include padding, so it is divided by the 4 bytes of a
            // pixel to step down a row.
            pixels[y * surface->pitch / 4 + x] = alpha << 24 | 0xF0A030;
        }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void DrawGradient(SDL_Renderer* renderer) {
    const SDL_Color top{90, 170, 240, 255}, bottom{200, 235, 255, 255};
    const float w = kWidth, h = kHeight;
    const SDL_Vertex corners[] = {
        {{0, 0}, top, {0, 0}}, {{w, 0}, top, {1, 0}}, {{w, h}, bottom, {1, 1}}, {{0, h}, bottom, {0, 1}}};
    const int indices[] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, nullptr, corners, 4, indices, 6);
}

void DrawSprites(SDL_Renderer* renderer, SDL_Texture* sprite, double seconds) {
    for (int i = 0; i < kSprites; ++i) {
        const double phase = seconds * (0.5 + 0.05 * i) + i;
        // Sine and cosine are mapped from -1..1 to 0..1, so the left edge stays within 0..354 and
        // the top within 0..704.
        const SDL_FRect where{static_cast<float>((kWidth - kSpriteSize) * (0.5 + 0.5 * std::sin(phase))),
                              static_cast<float>((kHeight - kSpriteSize) * (0.5 + 0.5 * std::cos(1.3 * phase))),
                              kSpriteSize, kSpriteSize};
        SDL_RenderCopyExF(renderer, sprite, nullptr, &where, 40 * phase, nullptr, SDL_FLIP_NONE);
    }
}

}  // namespace

int main() {
    // WindowBench.cpp ends this process with SIGTERM; the handler only sets the flag, so the frame
    // in hand is finished and the cleanup below runs.
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { quitRequested = 1; });

    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "The video driver cannot start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Yardstick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // A failed step leaves null for those after it, so the one check of the sprite covers all
    // three.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    SDL_Texture* sprite = renderer ? MakeSprite(renderer) : nullptr;
    if (!sprite) {
        std::fprintf(stderr, "The window cannot be opened: %s\n", SDL_GetError());
        return 1;
    }
    SDL_ShowWindow(window);

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto nextFrame = start;
    while (!quitRequested) {
        for (SDL_Event event; SDL_PollEvent(&event);)
            if (event.type == SDL_QUIT) quitRequested = 1;
        DrawGradient(renderer);
        DrawSprites(renderer, sprite, std::chrono::duration<double>(Clock::now() - start).count());
        SDL_RenderPresent(renderer);
        // A frame due at 100 ms puts the next at about 116.7 ms. If it is already 130 ms, that
        // becomes the new base and the sleep returns at once: lost time is dropped, not made up by
        // a burst of frames.
        nextFrame = std::max(nextFrame + Clock::duration(std::chrono::seconds(1)) / kFrameRate, Clock::now());
        std::this_thread::sleep_until(nextFrame);
    }

    SDL_DestroyTexture(sprite);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
