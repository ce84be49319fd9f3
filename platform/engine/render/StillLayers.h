// StillLayers: decides when the painter may draw a run of still renderers from one texture of its own.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/render/Geometry.h"

namespace engine {

/// The run is kept once it, the camera and the screen have stayed the same for some frames, and until any of them
/// changes: while the camera moves, nothing is kept, and a short pause keeps nothing either.
class StillLayers {
public:
    /// Half a second: the start's own peak of memory has passed by then.
    static constexpr int kFramesToSettle = 30;

    struct Layer {
        const void* renderer;
        Affine toScreen;
        /// Renderer::Look().
        std::uint64_t look;

        bool operator==(const Layer&) const = default;
    };

    /// Called once a frame with the run as it is to be drawn. Returns whether it may be drawn from what the painter
    /// kept of it; if not, the painter drops what it kept.
    bool Follow(const std::vector<Layer>& layers, glm::ivec2 screen, float rasterScale) {
        const bool same = !layers.empty() && layers == _layers && screen == _screen && rasterScale == _rasterScale;
        _layers = layers;  // Into the room of the last frame's.
        _screen = screen;
        _rasterScale = rasterScale;
        _sameFrames = same ? _sameFrames + 1 : 0;
        return _sameFrames >= kFramesToSettle;
    }

private:
    std::vector<Layer> _layers;
    glm::ivec2 _screen{0};
    float _rasterScale = 0;
    int _sameFrames = 0;
};

}  // namespace engine
