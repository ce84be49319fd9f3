#include "platform/engine/render/Damage.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

void Damage::Begin(glm::ivec2 screen) {
    _screen = glm::max(screen, 0);
    _size = (_screen + kTile - 1) / kTile;
    _digests.assign(static_cast<std::size_t>(_size.x * _size.y), 0);
}

void Damage::Add(const Rect& bounds, const Rect& clip, std::uint64_t digest) {
    const Rect inside = bounds.Intersection(clip);
    if (inside.IsEmpty()) return;
    // Every pixel whose centre lies inside, also on the edges.
    const glm::ivec2 min = glm::max(glm::ivec2(glm::floor(inside.min / float{kTile})), 0);
    const glm::ivec2 max = glm::min(glm::ivec2(glm::floor(inside.max / float{kTile})), _size - 1);
    const auto mix = [](std::uint64_t& into, std::uint64_t value) {
        into = (into ^ value) * 0x9e3779b97f4a7c15u + 1;  // The order counts.
    };
    for (int y = min.y; y <= max.y; ++y)
        for (int x = min.x; x <= max.x; ++x) {
            std::uint64_t& tile = _digests[static_cast<std::size_t>(y * _size.x + x)];
            mix(tile, digest);
            // Where the clip cuts the tile, the part of the tile that it leaves.
            const Rect area{glm::vec2(x, y) * float{kTile}, glm::vec2(x + 1, y + 1) * float{kTile}};
            const Rect cut = area.Intersection(clip);
            if (cut != area)
                for (const float edge : {cut.min.x, cut.min.y, cut.max.x, cut.max.y})
                    mix(tile, std::bit_cast<std::uint32_t>(edge));
        }
}

std::vector<Rect> Damage::End() {
    const bool compared = _screen == _lastScreen && _last.size() == _digests.size();
    std::swap(_last, _digests);
    _lastScreen = _screen;
    if (!compared) return {{{0, 0}, glm::vec2(_screen)}};

    // Each row's runs of changed tiles join the rectangle below them that they overlap, unless that would leave more
    // than a quarter of it unchanged.
    struct Tiles {
        glm::ivec2 min, max;  // Half open.
        int changed;
        bool grown;
        int Area() const { return (max.x - min.x) * (max.y - min.y); }
    };
    const auto at = [&](glm::ivec2 tile) { return static_cast<std::size_t>(tile.y * _size.x + tile.x); };
    std::vector<Tiles> open, groups;
    for (int y = 0; y <= _size.y; ++y) {
        for (Tiles& rect : open) rect.grown = false;
        for (int x = 0; y < _size.y && x < _size.x;) {
            const auto differs = [&](int column) { return _digests[at({column, y})] != _last[at({column, y})]; };
            if (!differs(x)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < _size.x && differs(x)) ++x;
            const Tiles run{{start, y}, {x, y + 1}, x - start, true};
            const auto below = std::ranges::find_if(open, [&](const Tiles& rect) {
                if (rect.grown || rect.min.x >= run.max.x || run.min.x >= rect.max.x) return false;
                const Tiles joined{glm::min(rect.min, run.min), glm::max(rect.max, run.max), 0, true};
                return 4 * (joined.Area() - rect.changed - run.changed) <= joined.Area();
            });
            if (below == open.end()) {
                open.push_back(run);
            } else {
                *below = {glm::min(below->min, run.min), glm::max(below->max, run.max), below->changed + run.changed,
                          true};
            }
        }
        std::erase_if(open, [&](const Tiles& rect) {
            if (!rect.grown) groups.push_back(rect);
            return !rect.grown;
        });
    }
    std::vector<Rect> changed;
    for (const Tiles& group : groups)
        changed.push_back({glm::vec2(group.min * kTile), glm::min(glm::vec2(group.max * kTile), glm::vec2(_screen))});
    return changed;
}

}  // namespace engine
