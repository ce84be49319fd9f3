// Damage: the parts of the screen where a frame draws something other than the frame before it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/render/Geometry.h"

namespace engine {

/// Counts the screen in square tiles, and keeps for each a digest of what the frame draws over it, in order: a
/// triangle counts for every tile with a pixel whose centre lies within its bounds, or a sixteenth of a pixel outside
/// them. A tile whose digest is the same as the last frame's is drawn with the same triangles in the same way, and so
/// has the same pixels.
class Damage {
public:
    static constexpr int kTile = 8;

    /// Folds `value` into `digest`; the order counts.
    static constexpr std::uint64_t Mix(std::uint64_t digest, std::uint64_t value) {
        return (digest ^ value) * 0x9e3779b97f4a7c15u + 1;
    }

    /// A frame of a screen of that many pixels begins. Pixels have Y up, from (0, 0).
    void Begin(glm::ivec2 screen);
    /// Something drawn within `bounds` and inside `clip`, and `digest` tells it apart from anything else drawn.
    void Add(const Rect& bounds, const Rect& clip, std::uint64_t digest);
    /// Ends the frame: where it differs from the last one that ended, in a few upright rectangles of whole tiles that
    /// do not overlap, cut to the screen; all of the screen when there was none, or it had another size. They are
    /// kept until the next End(), which reuses the room.
    const std::vector<Rect>& End();
    /// The next frame is compared with none.
    void Forget() { _last.clear(); }

private:
    /// Half open, in tiles.
    struct Tiles {
        glm::ivec2 min, max;
        /// Of those inside.
        int changed = 0;

        int Area() const { return (max.x - min.x) * (max.y - min.y); }
        bool Overlaps(const Tiles& other) const;
        Tiles Joined(const Tiles& other) const;
    };

    bool Changed(int x, int y) const;
    /// Into `runs`, the runs of changed tiles in that row, from the left.
    void RunsOf(int y, std::vector<Tiles>& runs) const;

    glm::ivec2 _screen{0};
    glm::ivec2 _size{0};  // In tiles.
    std::vector<std::uint64_t> _digests;
    std::vector<std::uint64_t> _last;
    glm::ivec2 _lastScreen{0};
    /// Kept from frame to frame, so that a frame of a screen of the same size allocates nothing.
    std::vector<Tiles> _groups, _runs;
    std::vector<std::size_t> _reaching, _grown;  // The groups that reach the row below, and this row.
    std::vector<Rect> _changed;
};

}  // namespace engine
