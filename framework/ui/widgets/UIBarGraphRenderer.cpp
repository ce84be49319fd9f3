/*
 * Draws one quad for each data point. Configure and SetDataPoints store their input and mark the
 * graph dirty; PopulateMesh builds the bars from what is stored, with colours from ColorsOf.
 */
#include "framework/ui/widgets/UIBarGraphRenderer.h"

#include "framework/utils/FloatExtensions.h"

namespace VeskEngineCore {

void UIBarGraphRenderer::Configure(float thickness, float spacing, UITypes::Orientation orientation) {
    _style.thickness = thickness;
    _style.spacing = spacing;
    _style.orientation = orientation;
    SetDirty();
}

void UIBarGraphRenderer::SetDataPoints(std::vector<float> dataPoints) {
    _dataPoints = std::move(dataPoints);
    SetDirty();
}

void UIBarGraphRenderer::PopulateMesh(engine::Mesh& mesh) {
    const bool vertical = _style.orientation == UITypes::Orientation::Vertical;
    const glm::vec2 along = vertical ? glm::vec2(0, 1) : glm::vec2(1, 0);
    const glm::vec2 across(along.y, along.x);
    // From a bar's middle to its right side, as seen from its base.
    const glm::vec2 side = glm::vec2(along.y, -along.x) * (_style.thickness / 2);

    // Bars start halfway along the rect if negative values are allowed, which leaves them room on
    // the other side, and at its start otherwise.
    glm::vec2 base = GetRectTransform().GetRect().PointAt(along * (_style.allowNegativeValues ? 0.5f : 0.0f));
    // The base is the middle of a bar's foot. With thickness 10 and spacing 2, the middles lie at
    // 5, 17 and 29 from the rect's edge.
    base += across * (_style.thickness / 2);
    for (const float value : _dataPoints) {
        const auto [baseColor, tipColor] = ColorsOf(value);
        const glm::vec2 tip = base + along * value;
        mesh.AddQuad(
            {{{base - side, baseColor}, {base + side, baseColor}, {tip + side, tipColor}, {tip - side, tipColor}}});
        base += across * (_style.thickness + _style.spacing);
    }
}

std::pair<engine::Color32, engine::Color32> UIBarGraphRenderer::ColorsOf(float value) const {
    const auto mix = [this](float t) { return Lerp(_style.color1, _style.color2, t).ToColor32(); };
    if (_style.coloringType == ColoringType::Flat) return {mix(0), mix(0)};
    if (_style.coloringType == ColoringType::Gradient) return {mix(0), mix(1)};

    const float span = Abs(_style.dataPointForColor2 - _style.dataPointForColor1);
    // With the points at 0 and 50, a value of 25 gives 0.5, halfway between the colours. If both
    // points are equal, the divisor 1 avoids a division by zero.
    const engine::Color32 color = mix((value - _style.dataPointForColor1) / (IsZero(span) ? 1 : span));
    return {color, color};
}

}  // namespace VeskEngineCore
