// A picture of the current frame, drawn in memory by the software renderer. It needs no display.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/render/Texture.h"

namespace engine {

/// Of the screen's size.
std::shared_ptr<Texture> TakeSnapshot();

/// Throws base::IOException.
void SavePng(const Texture& texture, const std::string& path);

}  // namespace engine
