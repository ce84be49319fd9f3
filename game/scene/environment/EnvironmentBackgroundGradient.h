// The sky, whose colours follow the climber's height through a list of bands that repeats.
#pragma once

#include <vector>

#include "platform/engine/render/Renderer.h"

namespace GameScene {

/// A rectangle around its object that goes from one colour at its bottom to another at its top.
class VertexGradient final : public engine::MeshRenderer {
public:
    explicit VertexGradient(glm::vec2 size) : _rect(engine::Rect::Around(size)) {}

    void SetColors(engine::Color bottom, engine::Color top);

private:
    engine::Rect _rect;
};

struct ColorForHeight {
    float height = 0;
    engine::Color color;
};

/// The height of the highest band is the period of the list.
class EnvironmentBackgroundGradient final : public engine::Component {
public:
    /// The top of the sky has the colour of a place that much higher than the climber.
    EnvironmentBackgroundGradient(engine::Handle<VertexGradient> gradient, std::vector<ColorForHeight> colorsForHeight,
                                  float colorBandLookaheadForGradient = 40);

    void Initialize(engine::GameObject& tumbak);
    /// The height that the sky shows.
    float Height() const { return _tumbak ? _tumbak->GetTransform().localPosition.y : 0; }

    // These need at least one band.
    engine::Color GetColorForHeight(float height) const;
    int GetColorIndexForHeight(float height) const;

private:
    void LateUpdate() override { AdjustGradient(); }
    void AdjustGradient();
    float WithinPeriod(float height) const;

    engine::Handle<VertexGradient> _gradient;
    std::vector<ColorForHeight> _colorsForHeight;
    engine::Handle<engine::GameObject> _tumbak;
    float _colorBandLookaheadForGradient;
};

}  // namespace GameScene
