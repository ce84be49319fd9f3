// Colours, as four floats from 0 to 1 or as four bytes. Alpha is not premultiplied.
#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>

namespace engine {

struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    auto operator<=>(const Color32&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    /// From 0xRRGGBB.
    static constexpr Color Hex(std::uint32_t rgb) {
        // Hex(0xFF8000) gives red 1, green 128 / 255 and blue 0; bits above the lowest 24 are
        // ignored.
        return {(rgb >> 16 & 0xFF) / 255.0f, (rgb >> 8 & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1};
    }
    static constexpr Color From(Color32 bytes) {
        return {bytes.r / 255.0f, bytes.g / 255.0f, bytes.b / 255.0f, bytes.a / 255.0f};
    }

    constexpr Color32 ToColor32() const {
        const auto byte = [](float value) {
            // Adding 0.5 before the cut rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128.
            // Values above 1 give 255; negative ones and NaN fail the comparison and give 0.
            return static_cast<std::uint8_t>(value > 0 ? std::min(value, 1.0f) * 255 + 0.5f : 0);
        };
        return {byte(r), byte(g), byte(b), byte(a)};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& tint) const { return {r * tint.r, g * tint.g, b * tint.b, a * tint.a}; }
    auto operator<=>(const Color&) const = default;
};

/// `t` is clamped to the range from 0 to 1.
constexpr Color Lerp(const Color& from, const Color& to, float t) {
    // In this form the ends are exact for finite colours: t = 0 returns `from` and t = 1 returns
    // `to`.
    const auto mix = [t = std::clamp(t, 0.0f, 1.0f)](float a, float b) { return a * (1 - t) + b * t; };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
// Its colour is black, so a Lerp from here to kWhite passes through half-transparent grey, not
// white.
inline constexpr Color kClear{0, 0, 0, 0};

}  // namespace engine
