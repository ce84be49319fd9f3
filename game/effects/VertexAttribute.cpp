/*
 * Animates a text by editing the vertices or colours of its laid-out mesh and pushing the result.
 * Awake() finds or adds the world text, and Start() launches the one routine that the mode
 * selects. The wave, jitter, warp and dangling effects lay the text out again before each change,
 * so their offsets start from the flat layout and do not add up. The colour effects keep editing
 * the same mesh, and the reveal turns a copy of its own further and further.
 */
#include "game/effects/VertexAttribute.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Console.h"
#include "platform/engine/Random.h"
#include "platform/engine/scene/GameObject.h"

namespace Brindlewick {
namespace {

using base::NextFrame;
using base::WaitForSeconds;
using engine::CharacterInfo;
using engine::TextInfo;
using glm::vec3;

constexpr float kDegreesPerRadian = 57.29578f;
constexpr std::uint8_t kHalfAlpha = 127;

// The axis must have unit length, as angleAxis() expects; the callers pass coordinate axes.
vec3 Rotate(vec3 point, float degrees, vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), axis) * point;
}

/// The four vertices of a character, if the mesh has them.
vec3* VerticesOf(TextInfo& info, const CharacterInfo& character) {
    // Tests the end of the four, not just the start: a first index of 8 needs 12 vertices. The
    // pointer leads into the mesh of `info`, so fetch it again after each Regenerate().
    const std::size_t first = character.vertexIndex;
    return first + 4 <= info.mesh.vertices.size() ? &info.mesh.vertices[first] : nullptr;
}

/// Turns the character's vertices about `pivot`, then moves them by `offset`.
void TurnAbout(vec3* vertices, vec3 pivot, float degrees, vec3 axis, vec3 offset = vec3(0)) {
    // Subtracting the pivot first makes it the centre of the turn. With pivot (2, 0, 0) and 90
    // degrees about z, the vertex (3, 0, 0) becomes (1, 0, 0), then (0, 1, 0), and ends at (2, 1,
    // 0).
    for (int i = 0; i < 4; ++i) vertices[i] = Rotate(vertices[i] - pivot, degrees, axis) + offset + pivot;
}

engine::Color32 RandomColor() {
    const auto draw = [] { return static_cast<std::uint8_t>(engine::Random::Range(0, 255)); };
    // These initialisers run from left to right, so each colour takes three draws in a fixed
    // order.
    const std::uint8_t r = draw(), g = draw(), b = draw();
    return {r, g, b, kHalfAlpha};
}

float PingPong(float t, float length) {
    return length - std::abs(std::fmod(t, 2 * length) - length);
}

// Eases in and out between the two ends; the clamp keeps the result between them. From -20 to 20,
// s = 0.25 is weighted 0.15625 and gives -13.75.
float SmoothStep(float from, float to, float s) {
    s = std::clamp(s, 0.0f, 1.0f);
    return from + (to - from) * (3 * s * s - 2 * s * s * s);
}

/// How far the curve turns at `t` of a text `width` wide, in degrees counter-clockwise, and its value there.
std::pair<float, float> WarpAt(const engine::Curve& curve, float scale, float minX, float width, float x) {
    // A text without width has nothing to spread along the curve.
    const float t0 = width > 0 ? (x - minX) / width : 0, t1 = t0 + 0.0001f;
    // The second sample lies 0.0001 of the text's width further on; the line between the two
    // stands in for the curve's slope.
    const float y0 = curve.Evaluate(t0) * scale, y1 = curve.Evaluate(t1) * scale;
    const vec3 tangent = vec3(minX + width * t1, y1, 0) - vec3(x, y0, 0);
    const float length = glm::length(tangent);
    // The clamp keeps rounding from pushing the cosine past 1, where acos() gives NaN. The length
    // test avoids a division by 0.
    float angle = length > 0 ? std::acos(std::clamp(tangent.x / length, -1.0f, 1.0f)) * kDegreesPerRadian : 0;
    // acos() cannot tell up from down, but the cross product's z has the sign of the slope. A rise
    // of 45 degrees stays 45, an equal fall becomes 315, and a flat curve gives 360, which turns
    // nothing.
    if (glm::cross(vec3(1, 0, 0), tangent).z <= 0) angle = 360 - angle;
    return {angle, y0};
}

}  // namespace

// Runs before Start(), which uses the world text without a check. The label and the rectangle may
// stay empty.
void VertexAttribute::Awake() {
    m_WorldText = GetGameObject().GetComponent<engine::WorldText>();
    if (!m_WorldText) m_WorldText = GetGameObject().AddComponent<engine::WorldText>();
    m_UiText = GetGameObject().GetComponent<engine::Label>();
    m_TextContainer = GetGameObject().GetComponent<engine::RectTransform>();
    m_WorldText->style.horizontal = engine::HorizontalAlignment::Center;
    m_WorldText->style.vertical = engine::VerticalAlignment::Middle;
}

void VertexAttribute::Start() {
    // The two colour effects never lay the text out themselves, so they depend on this layout.
    m_WorldText->Regenerate();
    switch (MeshAnimationMode) {
        case AnimationMode::VertexColor: StartRoutine(AnimateVertexColors()); break;
        case AnimationMode::UiVertexColor: StartRoutine(AnimateUIVertexColors()); break;
        case AnimationMode::Wave: StartRoutine(AnimateVertexPositions()); break;
        case AnimationMode::Jitter: StartRoutine(AnimateVertexPositionsII()); break;
        case AnimationMode::Warp: StartRoutine(AnimateVertexPositionsIII()); break;
        case AnimationMode::WarpUI: StartRoutine(AnimateUIVertexPositionsIII()); break;
        case AnimationMode::Dangling: StartRoutine(AnimateVertexPositionsIV()); break;
        case AnimationMode::Reveal: StartRoutine(AnimateVertexPositionsVI()); break;
    }
}

// The effects edit the mesh inside Info() in place, so this must follow their edits and come
// before the next Regenerate().
void VertexAttribute::PushMesh() {
    m_WorldText->Push(m_WorldText->Info().mesh);
}

// The range is stored first because CoverCharacters() draws from it. Clearing makes every record
// come from the new range.
void VertexAttribute::MakeVertexAnims(float minAngleRange, float maxAngleRange) {
    _vertexAnimMinRange = minAngleRange;
    _vertexAnimMaxRange = maxAngleRange;
    _vertexAnims.clear();
    CoverCharacters(kNumVertexAnims);
}

void VertexAttribute::CoverCharacters(std::size_t count) {
    // Only ever adds, so existing records keep their swing. With 1024 in place, a text of 1000
    // characters adds none and one of 1030 adds six.
    while (_vertexAnims.size() < count) {
        VertexAnim& anim = _vertexAnims.emplace_back();
        // A range of one value is not drawn from, so that it leaves the generator where it was.
        anim.angleRange = _vertexAnimMinRange == _vertexAnimMaxRange
                              ? _vertexAnimMinRange
                              : engine::Random::Range(_vertexAnimMinRange, _vertexAnimMaxRange);
        anim.speed = engine::Random::Range(1.0f, 3.0f);
    }
}

// Recolours one visible character per step, in turn. The text is not laid out again in between, so
// the others keep the colours they were given.
base::Routine VertexAttribute::AnimateVertexColors() {
    int current = 0;
    m_WorldText->showsOwnMesh = false;
    for (;;) {
        TextInfo& info = m_WorldText->Info();
        const auto& characters = info.characters;
        const int count = static_cast<int>(characters.size());
        // Without a visible character there is nothing to colour, and the search for one would never end.
        if (std::ranges::none_of(characters, &CharacterInfo::isVisible)) {
            co_yield WaitForSeconds(0.25f);
            continue;
        }
        // Steps on before testing, so the first round starts after character 0. If only 0 and 2 of
        // three are visible, the order is 2, 0, 2. The modulo also brings the index back in range
        // when the text has become shorter.
        do current = (current + 1) % count;
        while (!characters[current].isVisible);

        const engine::Color32 color = RandomColor();
        const std::size_t first = characters[current].vertexIndex;
        for (std::size_t i = first; i < first + 4 && i < info.mesh.colors.size(); ++i) info.mesh.colors[i] = color;
        PushMesh();
        co_yield WaitForSeconds(0.05f);
    }
}

// Gives each character a gradient. The bottom colour is shared along the text and drawn anew when
// character 0 is visible and has its turn; the top colour is drawn for each visible character.
base::Routine VertexAttribute::AnimateUIVertexColors() {
    int current = 0;
    engine::Color32 bottom = m_WorldText->style.color.ToColor32();
    bottom.a = kHalfAlpha;
    m_WorldText->showsOwnMesh = false;
    for (;;) {
        TextInfo& info = m_WorldText->Info();
        const int count = static_cast<int>(info.characters.size());
        // Only an empty text must wait here, because the modulo below needs a count above 0. A
        // hidden character simply takes its turn.
        if (count == 0) {
            co_yield WaitForSeconds(0.25f);
            continue;
        }
        // The text may have become shorter during the wait.
        current = std::min(current, count - 1);
        const CharacterInfo& character = info.characters[current];
        if (character.isVisible && character.vertexIndex + 4u <= info.mesh.colors.size()) {
            if (current == 0) bottom = RandomColor();
            const engine::Color32 top = RandomColor();
            engine::Color32* colors = &info.mesh.colors[character.vertexIndex];
            colors[0] = colors[3] = bottom;
            colors[1] = colors[2] = top;
            PushMesh();
        }
        current = (current + 1) % count;
        co_yield WaitForSeconds(0.05f);
    }
}

base::Routine VertexAttribute::AnimateVertexPositions() {
    return Wave(true);
}

base::Routine VertexAttribute::AnimateVertexPositionsV() {
    return Wave(false);
}

base::Routine VertexAttribute::Wave(bool scaled) {
    // The curve is read at ever larger positions, so it has to repeat beyond its last key.
    VertexCurve.preWrap = VertexCurve.postWrap = engine::WrapMode::Loop;
    for (int loop = 0;; ++loop) {
        m_WorldText->showsOwnMesh = false;
        // Puts the characters back at their laid-out height; without it each step's offset would
        // add to the one before.
        m_WorldText->Regenerate();
        TextInfo& info = m_WorldText->Info();
        const float count = static_cast<float>(info.characters.size());
        for (int i = 0; i < std::ssize(info.characters); ++i) {
            vec3* vertices = VerticesOf(info, info.characters[i]);
            if (!info.characters[i].isVisible || !vertices) continue;
            // The index spreads one period of the default curve over the text, and the step shifts
            // it by 1/50, so the wave repeats after 50 steps, or at least 1.25 s. With four
            // characters, number 1 reads the curve at 0.25 in step 0, which is the key of value 2,
            // and rises by 2 times the scale.
            const float y = VertexCurve.Evaluate(static_cast<float>(i) / count + static_cast<float>(loop) / 50) *
                            (scaled ? CurveScale : 1);
            for (int v = 0; v < 4; ++v) vertices[v].y += y;
        }
        PushMesh();
        co_yield WaitForSeconds(0.025f);
    }
}

base::Routine VertexAttribute::AnimateVertexPositionsII() {
    MakeVertexAnims(10, 25);
    m_WorldText->showsOwnMesh = false;
    // Both ends count, so there are 10,000 steps: at least 1,000 s at a speed multiplier of 1.
    for (int loop = 0; loop <= kMaxLoops; ++loop) {
        m_WorldText->Regenerate();
        TextInfo& info = m_WorldText->Info();
        for (const CharacterInfo& character : info.characters) {
            vec3* vertices = VerticesOf(info, character);
            if (!character.isVisible || !vertices) continue;
            // The middle of the character on its baseline, from two opposite corners. It must be
            // taken before the vertices move.
            const vec3 pivot((vertices[0].x + vertices[2].x) / 2, character.baseline, 0);
            const float dx = engine::Random::Range(-0.25f, 0.25f), dy = engine::Random::Range(-0.25f, 0.25f);
            const vec3 offset = vec3(dx, dy, 0) * CurveScale;
            // A multiplier of 2 widens the turn from 5 to 10 degrees either way.
            const float angle = engine::Random::Range(-5.0f, 5.0f) * AngleMultiplier;
            TurnAbout(vertices, pivot, angle, vec3(0, 0, 1), offset);
        }
        PushMesh();
        // The multiplier stretches the pause, so a larger value makes the jitter slower: 2 waits
        // 0.2 s.
        co_yield WaitForSeconds(SpeedMultiplier * 0.1f);
    }
}

// Stores the settings whenever it answers true, so one change is reported once: after the scale
// goes from 1 to 2, the first call gives true and the next false. A curve with fewer than two keys
// counts as 0.
bool VertexAttribute::WarpSettingsChanged() {
    const auto secondKey = [](const engine::Curve& curve) {
        return curve.keys.size() > 1 ? curve.keys[1].value : 0.0f;
    };
    if (CurveScale == _warpCurveScale && secondKey(VertexCurve) == secondKey(_warpCurve)) return false;
    _warpCurveScale = CurveScale;
    _warpCurve = CopyAnimationCurve(VertexCurve);
    return true;
}

void VertexAttribute::BeginWarp() {
    // At the right edge WarpAt() samples slightly past 1. Clamping holds the end value there,
    // where looping would jump to the start of the curve.
    VertexCurve.preWrap = VertexCurve.postWrap = engine::WrapMode::Clamp;
    m_WorldText->Regenerate();
    PushMesh();
    // Called for what it stores, not for its answer. The current settings become the known ones,
    // so the text stays flat until one of them changes.
    WarpSettingsChanged();
}

// Warps in depth, character by character: each turns about the vertical axis and moves along z by
// the curve's value. The mesh is rebuilt only after a change of the settings.
base::Routine VertexAttribute::AnimateVertexPositionsIII() {
    BeginWarp();
    for (;;) {
        co_yield base::WaitUntil([this] { return WarpSettingsChanged(); });
        m_WorldText->showsOwnMesh = false;
        m_WorldText->Regenerate();
        TextInfo& info = m_WorldText->Info();
        engine::Console::Log(std::to_string(info.characters.size()));
        // The change is already stored, so this goes back to waiting for the next one.
        if (info.characters.empty()) continue;

        const float minX = info.bounds.min.x, width = info.bounds.max.x - minX;
        for (const CharacterInfo& character : info.characters) {
            vec3* vertices = VerticesOf(info, character);
            if (!character.isVisible || !vertices) continue;
            const vec3 pivot((vertices[0].x + vertices[2].x) / 2, character.baseline, 0);
            // The curve spans the width of the whole text, and each character reads it at its own
            // middle.
            const auto [angle, y0] = WarpAt(VertexCurve, CurveScale, minX, width, pivot.x);
            TurnAbout(vertices, pivot, -angle, vec3(0, 1, 0), vec3(0, 0, y0));
        }
        PushMesh();
        co_yield WaitForSeconds(0.025f);
    }
}

// Warps in the plane of the text, line by line: the characters of a line share one angle and one
// offset, so the line turns as a rigid block. The result goes into a separate mesh, and the
// layout's own vertices stay flat.
base::Routine VertexAttribute::AnimateUIVertexPositionsIII() {
    BeginWarp();
    for (;;) {
        co_yield base::WaitUntil([this] { return WarpSettingsChanged(); });
        m_WorldText->showsOwnMesh = false;
        m_WorldText->Regenerate();
        const TextInfo& info = m_WorldText->Info();
        if (info.characters.empty()) continue;

        // Characters that are not visible keep zero vertices.
        engine::TextMesh warped{std::vector<vec3>(info.mesh.vertices.size(), vec3(0)), info.mesh.colors};
        const float minX = info.bounds.min.x, width = info.bounds.max.x - minX;
        for (const engine::LineInfo& line : info.lines) {
            // A line without characters has its last index below its first, and no corners to take
            // a middle from.
            if (line.lastCharacter < line.firstCharacter) continue;
            // Halfway between the line's outer corners: (0, 0) and (10, 2) give (5, 1).
            const vec3 mid =
                (info.characters[line.firstCharacter].bottomLeft + info.characters[line.lastCharacter].topRight) / 2.0f;
            // With the text starting at 0 and 10 wide, a middle at 5 reads the curve at 0.5.
            const auto [angle, y0] = WarpAt(VertexCurve, CurveScale, minX, width, mid.x);
            for (int i = line.firstCharacter; i <= line.lastCharacter; ++i) {
                const std::size_t first = info.characters[i].vertexIndex;
                // The new mesh has as many vertices as the layout's, so this one test covers the
                // reads and the writes below.
                if (!info.characters[i].isVisible || first + 4 > warped.vertices.size()) continue;
                for (std::size_t v = first; v < first + 4; ++v)
                    warped.vertices[v] =
                        Rotate(info.mesh.vertices[v] - mid, angle, vec3(0, 0, 1)) + vec3(0, y0, 0) + mid;
            }
        }
        m_WorldText->Push(warped);
        co_yield WaitForSeconds(0.1f);
    }
}

base::Routine VertexAttribute::AnimateVertexPositionsIV() {
    MakeVertexAnims(10, 25);
    m_WorldText->showsOwnMesh = false;
    for (int loop = 0; loop <= kMaxLoops; ++loop) {
        m_WorldText->Regenerate();
        TextInfo& info = m_WorldText->Info();
        // Done after each layout, since the text may have grown and the records are indexed by
        // character.
        CoverCharacters(info.characters.size());
        for (int i = 0; i < std::ssize(info.characters); ++i) {
            const CharacterInfo& character = info.characters[i];
            vec3* vertices = VerticesOf(info, character);
            if (!character.isVisible || !vertices) continue;
            // The pivot lies at the character's top, so it swings as if hung from there.
            const vec3 pivot((vertices[0].x + vertices[2].x) / 2, character.topRight.y, 0);
            VertexAnim& anim = _vertexAnims[i];
            // Swings between minus and plus the character's range. At speed 1, step 0 gives the
            // lower end, step 25 the upper end and step 50 the lower end again; speed 2 takes half
            // as many steps.
            const float angle =
                SmoothStep(-anim.angleRange, anim.angleRange, PingPong(anim.speed * static_cast<float>(loop) / 25, 1));
            // Each character follows one step behind the angle that it computes.
            TurnAbout(vertices, pivot, anim.angle, vec3(0, 0, 1));
            // Stored after the turn has used the old value. A new record holds 0, so its character
            // starts out flat.
            anim.angle = angle;
        }
        PushMesh();
        co_yield WaitForSeconds(0.1f);
    }
}

base::Routine VertexAttribute::AnimateVertexPositionsVI() {
    MakeVertexAnims(90, 90);
    m_WorldText->showsOwnMesh = false;
    m_WorldText->Regenerate();
    // Every pass turns the characters further from where the last one left them.
    const TextInfo& layout = m_WorldText->Info();
    // Copies, because the routine pauses in the middle of a pass: a new layout meanwhile cannot
    // change the characters or move the vertices that it is working on.
    const std::vector<CharacterInfo> characters = layout.characters;
    engine::TextMesh mesh = layout.mesh;
    float direction = 1;
    for (int loop = 0; loop <= kMaxLoops; ++loop) {
        for (const CharacterInfo& character : characters) {
            const std::size_t first = character.vertexIndex;
            if (!character.isVisible || first + 4 > mesh.vertices.size()) continue;
            vec3* vertices = &mesh.vertices[first];
            // Turning about the vertical line through the middle leaves the middle where it is, so
            // one pivot serves all six turns.
            const vec3 pivot((vertices[0].x + vertices[2].x) / 2, character.topRight.y, 0);
            // Six turns of 15 degrees make 90, one turn per frame and one character after another.
            // Ten visible characters take 60 frames for a pass.
            for (int turn = 0; turn < 6; ++turn) {
                TurnAbout(vertices, pivot, direction * 15, vec3(0, 1, 0));
                m_WorldText->Push(mesh);
                co_yield NextFrame();
            }
        }
        // The next pass turns the other way: the first takes each character from 0 to 90 degrees,
        // the second back to 0.
        direction = -direction;
        co_yield WaitForSeconds(0.1f);
    }
}

}  // namespace Brindlewick
