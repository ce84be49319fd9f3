#include "platform/engine/render/BackBuffer.h"

#include <SDL.h>

namespace engine {

BackBuffer::Place BackBuffer::PlaceOf(SDL_Renderer& renderer) {
    Place place;
    SDL_GetRendererOutputSize(&renderer, &place.width, &place.height);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(&renderer, &viewport);
    place.x = viewport.x;
    place.y = viewport.y;
    place.w = viewport.w;
    place.h = viewport.h;
    return place;
}

BackBuffer::Pixel BackBuffer::ReadCorner(SDL_Renderer& renderer, const Pixel* mark) {
    // Without a viewport, drawing and reading both count in the window's pixels.
    SDL_Rect viewport{};
    SDL_RenderGetViewport(&renderer, &viewport);
    SDL_RenderSetViewport(&renderer, nullptr);
    const SDL_Rect corner{viewport.x, viewport.y, 1, 1};
    if (mark) {
        SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(&renderer, (*mark)[0], (*mark)[1], (*mark)[2], SDL_ALPHA_OPAQUE);
        SDL_RenderFillRect(&renderer, &corner);
        SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
    }
    Pixel pixel{};
    if (SDL_RenderReadPixels(&renderer, &corner, SDL_PIXELFORMAT_RGBA32, pixel.data(), sizeof pixel) != 0) pixel = {};
    pixel[3] = SDL_ALPHA_OPAQUE;  // What the window shows has none.
    SDL_RenderSetViewport(&renderer, &viewport);
    return pixel;
}

bool BackBuffer::BeginFrame(SDL_Renderer& renderer) {
    if (const Place place = PlaceOf(renderer); place != _place) {
        _place = place;
        _trial = Trial::kFirst;
    }
    if (++_framesSinceTrial >= kTrialEvery) _trial = Trial::kFirst;
    if (_trial == Trial::kHolds) return true;
    // The frame that reads the mark draws over it.
    if (_trial == Trial::kRead) _trial = ReadCorner(renderer) == _marked ? Trial::kHolds : Trial::kLoses;
    return false;
}

void BackBuffer::EndFrame(SDL_Renderer& renderer) {
    if (_trial == Trial::kFirst) {
        _first = ReadCorner(renderer);
        _trial = Trial::kMark;
        _framesSinceTrial = 0;
    } else if (_trial == Trial::kMark) {
        // The lowest bit that a window of 16 bits a pixel keeps, in each colour.
        Pixel mark = _first;
        for (int channel = 0; channel < 3; ++channel) mark[channel] ^= 0x08;
        _marked = ReadCorner(renderer, &mark);
        _trial = _marked != _first ? Trial::kRead : Trial::kLoses;
    }
}

}  // namespace engine
