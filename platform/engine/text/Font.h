// Font: the one typeface of the app. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/render/Geometry.h"
#include "platform/engine/text/Kerning.h"

namespace engine {

/// In ems, from the pen's place on the baseline.
struct GlyphMetrics {
    unsigned index = 0;
    float advance = 0;
    Rect ink;
};

/// Lengths are pixels.
struct GlyphShape {
    char32_t character = 0;
    float size = 0;
    /// How far the shape is grown in all directions.
    float spread = 0;
    /// How far it lies to the right of a whole pixel.
    float shift = 0;

    auto operator<=>(const GlyphShape&) const = default;
};

struct GlyphBitmap {
    /// Of the bottom left corner, from the pen.
    glm::ivec2 offset{0};
    glm::ivec2 size{0};
    /// Row by row from the top.
    std::vector<std::uint8_t> coverage;
};

class Font {
public:
    static constexpr float kLineHeight = 1.2f;
    /// From the top of a line. It puts capitals and digits in the middle of the line.
    static constexpr float kBaseline = 0.98f;

    /// Comfortaa Bold, or the nearest that is installed. Throws base::Exception when there is no font at all.
    static Font& Get();

    Font();
    ~Font();

    const GlyphMetrics& Metrics(char32_t character);
    /// In ems.
    float KerningBetween(char32_t left, char32_t right);
    GlyphBitmap Rasterize(const GlyphShape& shape);

private:
    struct Face;

    std::unique_ptr<Face> _face;
    Kerning _kerning;
    std::unordered_map<char32_t, GlyphMetrics> _metrics;
    std::unordered_map<std::uint64_t, float> _pairs;
};

}  // namespace engine
