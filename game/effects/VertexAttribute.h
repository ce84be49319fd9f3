// VertexAttribute: animates the characters of its object's world text, by one of several effects.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/animation/Curve.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/text/Text.h"
#include "platform/engine/ui/Graphics.h"
#include "platform/engine/ui/RectTransform.h"

namespace Brindlewick {

/// Set its fields before it starts; the effect runs in a routine from then on. Once started, the text shows only what
/// the effect draws. Main thread only.
class VertexAttribute final : public engine::Component {
public:
    enum class AnimationMode { VertexColor, UiVertexColor, Wave, Jitter, Warp, WarpUI, Dangling, Reveal };

    /// One character's swing.
    struct VertexAnim {
        float angleRange = 0;
        float angle = 0;
        float speed = 0;
    };

    /// The jitter, dangling and reveal effects make this many records up front, and more for a longer text.
    static constexpr int kNumVertexAnims = 1024;
    /// After so many steps the jitter, dangling and reveal effects end.
    static constexpr int kMaxLoops = 9999;

    static engine::Curve CopyAnimationCurve(const engine::Curve& curve) { return curve; }

    AnimationMode MeshAnimationMode = AnimationMode::Wave;
    /// Of the wave and the warps.
    engine::Curve VertexCurve{{0, 0}, {0.25f, 2}, {0.5f, 0}, {0.75f, 2}, {1, 0}};
    /// Of the jitter's turns.
    float AngleMultiplier = 1;
    /// Of the jitter's pause between steps.
    float SpeedMultiplier = 1;
    /// Of the curve's values and the jitter's offsets.
    float CurveScale = 1;

    /// The text that the effects act on: the object's, added when it has none.
    engine::Handle<engine::WorldText> m_WorldText;
    /// The object's UI label, if any. The effects do not draw through it.
    engine::Handle<engine::Label> m_UiText;
    /// The rectangle that the object's text is laid out in, if it has one. No effect reads it.
    engine::Handle<engine::RectTransform> m_TextContainer;
    // No effect reads these two.
    const engine::TextInfo* m_textInfo = nullptr;
    std::string textLabel = "<color=#f0a030>Hold</color> on, <color=#40b0f0>climber</color>!";

private:
    void Awake() override;
    void Start() override;

    base::Routine AnimateVertexColors();
    base::Routine AnimateUIVertexColors();
    base::Routine AnimateVertexPositions();
    base::Routine AnimateVertexPositionsII();
    base::Routine AnimateVertexPositionsIII();
    base::Routine AnimateUIVertexPositionsIII();
    base::Routine AnimateVertexPositionsIV();
    /// The wave without the curve scale. No mode starts it.
    base::Routine AnimateVertexPositionsV();
    base::Routine AnimateVertexPositionsVI();

    base::Routine Wave(bool scaled);
    /// Lays the text out flat, and remembers the warp's settings.
    void BeginWarp();
    /// Whether the curve scale or the value of the curve's second key has changed since the last call.
    bool WarpSettingsChanged();
    /// Draws the records of the swinging effects anew, `angleRange` from that range.
    void MakeVertexAnims(float minAngleRange, float maxAngleRange);
    /// Adds records, drawn in the same way, until there is one for every character.
    void CoverCharacters(std::size_t count);
    /// Gives the text the mesh of its layout as it stands.
    void PushMesh();

    std::vector<VertexAnim> _vertexAnims;
    float _vertexAnimMinRange = 10, _vertexAnimMaxRange = 25;
    float _warpCurveScale = 0;
    engine::Curve _warpCurve;
};

}  // namespace Brindlewick
