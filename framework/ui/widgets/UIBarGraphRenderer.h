// UIBarGraphRenderer: draws one bar for each value, from the bottom left corner of its rectangle.
#pragma once

#include <vector>

#include "framework/ui/widgets/UITypes.h"
#include "platform/engine/ui/Graphics.h"

namespace VeskEngineCore {

class UIBarGraphRenderer final : public engine::MeshGraphic {
public:
    enum class ColoringType {
        /// The first colour.
        Flat,
        /// From the first colour at the base to the second at the tip.
        Gradient,
        /// Each bar in one colour between the two, by its value.
        DataBased
    };

    struct Style {
        float thickness = 0;
        float spacing = 0;
        /// Vertical bars stand side by side; horizontal ones point right and stack upwards.
        UITypes::Orientation orientation = UITypes::Orientation::Horizontal;
        /// Puts the base line in the middle.
        bool allowNegativeValues = false;
        ColoringType coloringType = ColoringType::Flat;
        engine::Color color1{0, 1, 0, 1};
        engine::Color color2{0, 1, 0, 1};
        float dataPointForColor1 = 0;
        float dataPointForColor2 = 10;
    };

    explicit UIBarGraphRenderer(const Style& style) : _style(style) {}

    void Configure(float thickness, float spacing, UITypes::Orientation orientation);
    /// A value is the length of its bar.
    void SetDataPoints(std::vector<float> dataPoints);

    /// How much room the bars take side by side.
    float Size() const { return (_style.spacing + _style.thickness) * static_cast<float>(_dataPoints.size()); }

private:
    void PopulateMesh(engine::Mesh& mesh) override;
    /// At the base, and at the tip.
    std::pair<engine::Color32, engine::Color32> ColorsOf(float value) const;

    Style _style;
    std::vector<float> _dataPoints;
};

}  // namespace VeskEngineCore
