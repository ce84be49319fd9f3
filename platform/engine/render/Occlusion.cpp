/*
 * Keeps a grid with one flag for each 4 by 4 block of the screen and tells from it whether a
 * rectangle may still show. Reset sizes and empties the grid before the other methods use it.
 * Cover rounds inwards and Meeting rounds outwards, so in doubt a thing counts as showing.
 */
#include "platform/engine/render/Occlusion.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Occlusion::Reset(glm::ivec2 screen) {
    _screen = glm::max(screen, 0);
    // Rounds up, so that a strip narrower than a block still gets one: 10 pixels take 3 blocks.
    _size = (_screen + kBlock - 1) / kBlock;
    _covered.assign(static_cast<std::size_t>(_size.x * _size.y), 0);
}

void Occlusion::Cover(const Rect& opaque) {
    // Only the blocks that lie wholly inside, where the last ones, which the screen's edge cuts, end at that edge.
    const glm::ivec2 min = glm::max(glm::ivec2(glm::ceil(opaque.min / float{kBlock})), 0);
    const glm::ivec2 max = glm::min(glm::ivec2(glm::floor(opaque.max / float{kBlock})), _size);
    // On a screen 10 wide, a rectangle that ends at 10 has a max of 2, yet it fills the cut third
    // block, so end becomes 3.
    const glm::ivec2 end = glm::mix(max, _size, glm::greaterThanEqual(opaque.max, glm::vec2(_screen)));
    for (int y = min.y; y < end.y; ++y)
        std::fill_n(_covered.begin() + y * _size.x + min.x, std::max(end.x - min.x, 0), 1);
}

Occlusion::Blocks Occlusion::Meeting(const Rect& bounds) const {
    const glm::ivec2 min = glm::max(glm::ivec2(glm::floor(bounds.min / float{kBlock})), 0);
    const glm::ivec2 max = glm::min(glm::ivec2(glm::ceil(bounds.max / float{kBlock})), _size);
    return {min, max};
}

bool Occlusion::AllCovered(const Blocks& blocks) const {
    for (int y = blocks.min.y; y < blocks.max.y; ++y) {
        const auto row = _covered.begin() + y * _size.x;
        if (!std::all_of(row + blocks.min.x, row + blocks.max.x, [](char covered) { return covered; })) return false;
    }
    return true;
}

bool Occlusion::Hides(const Rect& bounds) const {
    const Blocks blocks = Meeting(bounds);
    // Bounds wholly off the screen meet no block and count as hidden.
    return blocks.IsEmpty() || AllCovered(blocks);
}

Rect Occlusion::Visible(const Rect& bounds) const {
    Blocks blocks = Meeting(bounds);
    const auto row = [&](int y) { return Blocks{{blocks.min.x, y}, {blocks.max.x, y + 1}}; };
    const auto column = [&](int x) { return Blocks{{x, blocks.min.y}, {x + 1, blocks.max.y}}; };
    while (!blocks.IsEmpty() && AllCovered(row(blocks.min.y))) ++blocks.min.y;
    while (!blocks.IsEmpty() && AllCovered(row(blocks.max.y - 1))) --blocks.max.y;
    while (!blocks.IsEmpty() && AllCovered(column(blocks.min.x))) ++blocks.min.x;
    while (!blocks.IsEmpty() && AllCovered(column(blocks.max.x - 1))) --blocks.max.x;
    if (blocks.IsEmpty()) return {};
    // A cut last block reaches past the screen, to 12 on one 10 wide, and so may this rectangle.
    return {glm::vec2(blocks.min * kBlock), glm::vec2(blocks.max * kBlock)};
}

}  // namespace engine
