// Damage: the parts of the screen where a frame draws something other than the frame before it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/render/Geometry.h"

namespace engine {

/// Counts the screen in square tiles, and keeps for each a digest of what the frame draws over it, in order: a
/// triangle counts for every tile that its bounds meet. A tile whose digest is the same as the last frame's is drawn
/// with the same triangles in the same way, and so has the same pixels, whatever the rasteriser's rules.
class Damage {
public:
    static constexpr int kTile = 8;

    /// A frame of a screen of that many pixels begins. Pixels have Y up, from (0, 0).
    void Begin(glm::ivec2 screen);
    /// Something drawn within `bounds` and inside `clip`, and `digest` tells it apart from anything else drawn.
    void Add(const Rect& bounds, const Rect& clip, std::uint64_t digest);
    /// Ends the frame: where it differs from the last one that ended, in a few upright rectangles of whole tiles, cut
    /// to the screen; all of the screen when there was none, or it had another size.
    std::vector<Rect> End();
    /// The next frame is compared with none.
    void Forget() { _last.clear(); }

private:
    glm::ivec2 _screen{0};
    glm::ivec2 _size{0};  // In tiles.
    std::vector<std::uint64_t> _digests;
    std::vector<std::uint64_t> _last;
    glm::ivec2 _lastScreen{0};
};

}  // namespace engine
