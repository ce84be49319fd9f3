#include "platform/engine/render/Damage.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

bool Damage::Tiles::Overlaps(const Tiles& other) const {
    return glm::all(glm::lessThan(min, other.max)) && glm::all(glm::lessThan(other.min, max));
}

Damage::Tiles Damage::Tiles::Joined(const Tiles& other) const {
    return {glm::min(min, other.min), glm::max(max, other.max), changed + other.changed};
}

void Damage::Begin(glm::ivec2 screen) {
    _screen = glm::max(screen, 0);
    _size = (_screen + kTile - 1) / kTile;
    _digests.assign(static_cast<std::size_t>(_size.x * _size.y), 0);
}

void Damage::Add(const Rect& bounds, const Rect& clip, std::uint64_t digest) {
    // The pixels whose centres lie inside, edges included, on the screen; a little way out, since the rasteriser
    // moves each corner to its grid of a sixteenth of a pixel or finer.
    constexpr glm::vec2 kSnap{1.0f / 16};
    const Rect inside = Rect{bounds.min - kSnap, bounds.max + kSnap}.Intersection(clip);
    const glm::ivec2 first = glm::max(glm::ivec2(glm::ceil(inside.min - 0.5f)), 0);
    const glm::ivec2 last = glm::min(glm::ivec2(glm::floor(inside.max - 0.5f)), _screen - 1);
    if (glm::any(glm::greaterThan(first, last))) return;
    const glm::ivec2 min = first / kTile, max = last / kTile;
    // Where the clip cuts a tile, the part of the tile that it leaves counts too.
    const Rect reach{glm::vec2(min * kTile), glm::vec2((max + 1) * kTile)};
    const bool cuts = reach.Intersection(clip) != reach;
    for (int y = min.y; y <= max.y; ++y)
        for (int x = min.x; x <= max.x; ++x) {
            std::uint64_t& tile = _digests[static_cast<std::size_t>(y * _size.x + x)];
            tile = Mix(tile, digest);
            if (!cuts) continue;
            const Rect area{glm::vec2(x, y) * float{kTile}, glm::vec2(x + 1, y + 1) * float{kTile}};
            const Rect cut = area.Intersection(clip);
            if (cut != area)
                for (const float edge : {cut.min.x, cut.min.y, cut.max.x, cut.max.y})
                    tile = Mix(tile, std::bit_cast<std::uint32_t>(edge));
        }
}

bool Damage::Changed(int x, int y) const {
    const auto tile = static_cast<std::size_t>(y * _size.x + x);
    return _digests[tile] != _last[tile];
}

void Damage::RunsOf(int y, std::vector<Tiles>& runs) const {
    runs.clear();
    for (int x = 0; x < _size.x; ++x) {
        if (!Changed(x, y)) continue;
        const int start = x;
        while (x < _size.x && Changed(x, y)) ++x;
        runs.push_back({{start, y}, {x, y + 1}, x - start});
    }
}

const std::vector<Rect>& Damage::End() {
    const bool compared = _screen == _lastScreen && _last.size() == _digests.size();
    std::swap(_last, _digests);
    _lastScreen = _screen;
    _changed.clear();
    if (!compared) {
        _changed.push_back({{0, 0}, glm::vec2(_screen)});
        return _changed;
    }

    // Each row's runs join the rectangle that reaches the row below and that they overlap, unless that would leave
    // more than a quarter of it unchanged.
    auto& groups = _groups;
    auto& runs = _runs;
    auto& reaching = _reaching;
    auto& grown = _grown;
    groups.clear();
    reaching.clear();
    for (int y = 0; y < _size.y; ++y) {
        grown.clear();
        RunsOf(y, runs);
        for (const Tiles& run : runs) {
            const auto below = std::ranges::find_if(reaching, [&](std::size_t at) {
                const Tiles& group = groups[at];
                if (group.max.y != y || group.min.x >= run.max.x || run.min.x >= group.max.x) return false;
                const Tiles joined = group.Joined(run);
                return 4 * (joined.Area() - joined.changed) <= joined.Area();
            });
            if (below != reaching.end()) {
                groups[*below] = groups[*below].Joined(run);
                grown.push_back(*below);
            } else {
                groups.push_back(run);
                grown.push_back(groups.size() - 1);
            }
        }
        std::swap(reaching, grown);
    }
    // A group that widened may overlap another, whose tiles would then be drawn twice: such groups become one.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < groups.size(); ++i)
            for (std::size_t j = i + 1; j < groups.size(); ++j)
                if (groups[i].Overlaps(groups[j])) {
                    groups[i] = groups[i].Joined(groups[j]);
                    groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(j--));
                    joined = true;
                }
    }

    for (const Tiles& group : groups)
        _changed.push_back({glm::vec2(group.min * kTile), glm::min(glm::vec2(group.max * kTile), glm::vec2(_screen))});
    return _changed;
}

}  // namespace engine
