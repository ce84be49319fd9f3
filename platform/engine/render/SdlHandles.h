// Owners of SDL's objects. Only for .cpp files.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "base/errors/Exception.h"

namespace engine {

struct SdlDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

template <typename T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

/// Takes over what SDL has just made. For null, throws base::Exception with `failure` and SDL's reason.
template <typename T>
SdlPtr<T> Own(T* made, const std::string& failure) {
    if (!made) throw base::Exception(failure + ": " + SDL_GetError());
    return SdlPtr<T>(made);
}

}  // namespace engine
