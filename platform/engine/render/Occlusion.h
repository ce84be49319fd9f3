// Occlusion: what the opaque rectangles that a frame draws later hide of what it draws before them.
#pragma once

#include <vector>

#include "platform/engine/render/Geometry.h"

namespace engine {

/// Walks a frame backwards: each opaque rectangle is covered once what is drawn before it has been asked about. It
/// counts the screen in square blocks of pixels, and a block as covered only when a rectangle covers all of it; so a
/// pixel that it calls hidden is overwritten later, whichever edge rule the rasteriser follows.
class Occlusion {
public:
    static constexpr int kBlock = 4;

    /// Nothing is covered. Pixels, with Y up, from (0, 0).
    void Reset(glm::ivec2 screen);
    /// The pixels wholly inside `opaque` are overwritten later.
    void Cover(const Rect& opaque);
    /// Whether every pixel that meets `bounds` is covered.
    bool Hides(const Rect& bounds) const;
    /// The least rectangle of whole pixels within which what lies in `bounds` may still show: the covered rows and
    /// columns along its sides are left out. Empty when it is hidden.
    Rect Visible(const Rect& bounds) const;

private:
    struct Blocks {
        glm::ivec2 min, max;  // Half open.
        bool IsEmpty() const { return min.x >= max.x || min.y >= max.y; }
    };
    /// The blocks that meet `bounds`, on the screen.
    Blocks Meeting(const Rect& bounds) const;
    bool AllCovered(const Blocks& blocks) const;

    glm::ivec2 _screen{0};
    glm::ivec2 _size{0};  // In blocks.
    std::vector<char> _covered;
};

}  // namespace engine
