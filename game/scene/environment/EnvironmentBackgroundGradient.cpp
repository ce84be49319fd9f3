/*
 * Paints the sky as one quad whose two colours are interpolated from a list of height bands. After
 * each frame's updates the climber's height, and that height plus the lookahead, are wrapped into
 * the list's period, matched to a band and blended towards the next one. The constructor sorts the
 * bands because the binary search and the period both rely on ascending heights.
 */
#include "game/scene/environment/EnvironmentBackgroundGradient.h"

#include <algorithm>

namespace GameScene {

void VertexGradient::SetColors(engine::Color bottom, engine::Color top) {
    const auto corners = _rect.Corners();
    const engine::Color32 low = bottom.ToColor32(), high = top.ToColor32();
    mesh.Clear();
    mesh.AddQuad({{{corners[0], low}, {corners[1], high}, {corners[2], high}, {corners[3], low}}});
}

EnvironmentBackgroundGradient::EnvironmentBackgroundGradient(engine::Handle<VertexGradient> gradient,
                                                             std::vector<ColorForHeight> colorsForHeight,
                                                             float colorBandLookaheadForGradient)
    : _gradient(std::move(gradient)),
      _colorsForHeight(std::move(colorsForHeight)),
      _colorBandLookaheadForGradient(colorBandLookaheadForGradient) {
    std::ranges::stable_sort(_colorsForHeight, {}, &ColorForHeight::height);
}

void EnvironmentBackgroundGradient::Initialize(engine::GameObject& tumbak) {
    _tumbak = tumbak;
    AdjustGradient();
}

engine::Color EnvironmentBackgroundGradient::GetColorForHeight(float height) const {
    const std::size_t index = GetColorIndexForHeight(height);
    const ColorForHeight &band = _colorsForHeight[index],
                         &next = _colorsForHeight[(index + 1) % _colorsForHeight.size()];
    const float span = std::abs(next.height - band.height);
    // With bands at 0, 50 and 100, a height of 130 wraps to 30, falls in the first band and blends
    // 30 / 50 = 0.6 of the way to the second. A zero span, as with a single band, would divide by
    // zero, so the band's own colour is used.
    return span > 0 ? Lerp(band.color, next.color, (WithinPeriod(height) - band.height) / span) : band.color;
}

int EnvironmentBackgroundGradient::GetColorIndexForHeight(float height) const {
    const auto above = std::ranges::upper_bound(_colorsForHeight, WithinPeriod(height), {}, &ColorForHeight::height);
    // The band before the first one above the height is the last at or below it. The max keeps the
    // index at 0 when the height is under the lowest band.
    return std::max(0, static_cast<int>(above - _colorsForHeight.begin()) - 1);
}

void EnvironmentBackgroundGradient::AdjustGradient() {
    if (!_tumbak || _colorsForHeight.empty()) return;
    _gradient->SetColors(GetColorForHeight(Height()), GetColorForHeight(Height() + _colorBandLookaheadForGradient));
}

float EnvironmentBackgroundGradient::WithinPeriod(float height) const {
    const float period = _colorsForHeight.back().height;
    // Adding one period first keeps small negative heights in range: with a period of 100, -10
    // becomes 90. A period of 0 is handled apart because fmod would give NaN.
    return period == 0 ? 0 : std::fmod(period + height, period);
}

}  // namespace GameScene
