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

std::uint32_t BackBuffer::ReadPixel(SDL_Renderer& renderer) {
    // The rectangle is the window's, cut to the viewport.
    SDL_Rect viewport{};
    SDL_RenderGetViewport(&renderer, &viewport);
    const SDL_Rect pixel{viewport.x, viewport.y, 1, 1};
    std::uint32_t colour = 0;
    if (SDL_RenderReadPixels(&renderer, &pixel, SDL_PIXELFORMAT_RGBA32, &colour, sizeof colour) != 0) return 0;
    return colour;
}

bool BackBuffer::HoldsLastFrame(SDL_Renderer& renderer) {
    if (const Place place = PlaceOf(renderer); place != _place) {
        _place = place;
        _trial = Trial::kFirst;
        return false;
    }
    if (_trial == Trial::kHolds) return true;
    // The frame that reads the mark draws over it.
    if (_trial == Trial::kRead) _trial = ReadPixel(renderer) == _marked ? Trial::kHolds : Trial::kLoses;
    return false;
}

void BackBuffer::EndFrame(SDL_Renderer& renderer) {
    if (_trial == Trial::kFirst) {
        _first = ReadPixel(renderer);
        _trial = Trial::kMark;
    } else if (_trial == Trial::kMark) {
        // Every channel of another value, which any format of the window keeps apart.
        const auto channel = [this](int shift) { return static_cast<Uint8>(((_first >> shift) & 0xff) ^ 0x80); };
        SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(&renderer, channel(0), channel(8), channel(16), SDL_ALPHA_OPAQUE);
        const SDL_Rect pixel{0, 0, 1, 1};
        SDL_RenderFillRect(&renderer, &pixel);
        SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
        _marked = ReadPixel(renderer);
        _trial = _marked != _first ? Trial::kRead : Trial::kLoses;
    }
}

}  // namespace engine
