/*
 * Checks the animated text effects by comparing the mesh that is shown with the plain layout or
 * with expected colours. A test adds a text and an effect to a new object, sets the effect up
 * before the first step, lets frames or a span of time pass, and then reads vertices or colours.
 * Characters take four vertices each, so character n starts at index 4 * n, and blanks count as
 * characters too. Where an effect draws random numbers, a test can put its own source in their
 * place.
 */
#include <gmock/gmock.h>

#include "game/effects/AnimateText.h"
#include "game/effects/VertexAttribute.h"
#include "platform/engine/Random.h"
#include "platform/engine/scene/GameObject.h"
#include "tests/support/AppTest.h"

namespace {

using namespace Brindlewick;
using namespace testing;
using engine::Color32;
using engine::GameObject;
using engine::WorldText;
using Mode = VertexAttribute::AnimationMode;

struct TextEffectsTest : test::AppTest {
    // The text is added before the effect, which can be reached through m_WorldText straight away,
    // so that Layout() can be called before the first step.
    static VertexAttribute& AddEffect(const std::string& text, Mode mode) {
        GameObject& object = GameObject::Create("Text");
        object.AddComponent<WorldText>(text);
        auto& effect = object.AddComponent<VertexAttribute>();
        effect.MeshAnimationMode = mode;
        return effect;
    }

    // Starts with an empty text, which the typing fills in. The colour is opaque, so a finished
    // character has an alpha of 255.
    static AnimateText& AddTyping(const std::string& text, float charactersPerSecond) {
        GameObject& object = GameObject::Create("Typing");
        object.AddComponent<WorldText>("", engine::TextStyle{.size = 1, .color = {1, 0.5f, 0, 1}});
        auto& typing = object.AddComponent<AnimateText>();
        typing.Text = text;
        typing.CharactersPerSecond = charactersPerSecond;
        return typing;
    }

    // Gives the layout as it is without an effect. Take it before the first step: the result is
    // returned by value and serves as the flat state that later frames are compared with.
    static engine::TextInfo Layout(WorldText& text) {
        text.Regenerate();
        return text.Info();
    }

    // Reads one alpha per character, from the first of its four vertices.
    static std::vector<std::uint8_t> Alphas(WorldText& text) {
        std::vector<std::uint8_t> alphas;
        const engine::TextMesh& shown = text.Shown();
        for (std::size_t i = 0; i < shown.colors.size(); i += 4) alphas.push_back(shown.colors[i].a);
        return alphas;
    }
};

TEST_F(TextEffectsTest, ColourCyclingWaitsWhileNoCharacterIsVisible) {
    VertexAttribute& blanks = AddEffect("   ", Mode::VertexColor);
    VertexAttribute& single = AddEffect(" x ", Mode::VertexColor);
    StepFor(std::chrono::seconds(1));
    // Three blanks have 12 vertices, and their colours must still be the default ones after a
    // second. In the other text the x is the second character, so its colours are those from 4 up
    // to 8.
    EXPECT_EQ(blanks.m_WorldText->Shown().colors, std::vector<Color32>(12));
    const auto colours = [&] {
        return std::vector(single.m_WorldText->Shown().colors.begin() + 4,
                           single.m_WorldText->Shown().colors.begin() + 8);
    };
    const auto before = colours();
    EXPECT_EQ(before[0].a, 127);
    StepFor(std::chrono::milliseconds(60));
    EXPECT_NE(colours(), before);
}

TEST_F(TextEffectsTest, ColourCyclingDrawsEachChannelBelowItsTop) {
    // With all bits set, each draw gives the largest value its range allows. The top of 255 is
    // left out, which makes 254 the highest channel value.
    engine::Random::Replace([] { return 0xFFFFFFFF; });
    VertexAttribute& world = AddEffect("ab", Mode::VertexColor);
    VertexAttribute& ui = AddEffect("ab", Mode::UiVertexColor);
    Step();
    engine::Random::Replace({});
    EXPECT_EQ(world.m_WorldText->Shown().colors[4], (Color32{254, 254, 254, 127}));
    EXPECT_EQ(ui.m_WorldText->Shown().colors[0], (Color32{254, 254, 254, 127}));
}

TEST_F(TextEffectsTest, TheWaveLiftsEachCharacterByTheCurveAtItsPlace) {
    VertexAttribute& wave = AddEffect("abc", Mode::Wave);
    wave.CurveScale = 2;
    const engine::TextInfo flat = Layout(*wave.m_WorldText);
    Step();
    // The second of three characters reads the curve at 1 / 3, and the result is multiplied by the
    // scale of 2. The first reads it at 0, where it gives no lift.
    const float lift = wave.VertexCurve.Evaluate(1 / 3.0f) * 2;
    EXPECT_NEAR(wave.m_WorldText->Shown().vertices[4].y - flat.mesh.vertices[4].y, lift, 1e-4);
    EXPECT_FLOAT_EQ(wave.m_WorldText->Shown().vertices[0].y, flat.mesh.vertices[0].y);
}

TEST_F(TextEffectsTest, TheSwingingEffectsHandleTextsBeyondTheirFirstRecords) {
    const std::string longText(1500, 'w');
    for (const Mode mode : {Mode::Jitter, Mode::Dangling, Mode::Reveal}) {
        VertexAttribute& effect = AddEffect(longText, mode);
        Step(4);
        const auto& vertices = effect.m_WorldText->Shown().vertices;
        ASSERT_EQ(vertices.size(), 6000u);
        // The sum of the three coordinates is finite only if all of them are, so one check finds a
        // NaN or an infinity in any of them.
        EXPECT_TRUE(std::ranges::all_of(vertices, [](const glm::vec3& v) { return std::isfinite(v.x + v.y + v.z); }));
        GameObject* object = &effect.GetGameObject();
        engine::DestroyImmediate(object);
    }
}

TEST_F(TextEffectsTest, TheRevealDrawsOnlyTheSpeedsOfItsRecords) {
    int draws = 0;
    // The source counts its calls through a reference to a local variable, so it has to be
    // replaced again before the test ends. The count must be one draw for each record, however
    // short the text is.
    engine::Random::Replace([&draws] {
        ++draws;
        return 0u;
    });
    AddEffect("ab", Mode::Reveal);
    Step();
    engine::Random::Replace({});
    EXPECT_EQ(draws, VertexAttribute::kNumVertexAnims);
}

TEST_F(TextEffectsTest, TheRevealTurnsOneCharacterAfterTheOtherAndBack) {
    VertexAttribute& reveal = AddEffect("ab", Mode::Reveal);
    const engine::TextInfo flat = Layout(*reveal.m_WorldText);
    // Measures between opposite corners, so a character turned edge-on has a width near 0. The
    // full width is taken from the first letter and used for the second as well, which needs both
    // to be laid out equally wide.
    const auto width = [&](int character) {
        const auto& v = reveal.m_WorldText->Shown().vertices;
        return v[character * 4 + 2].x - v[character * 4].x;
    };
    const float full = flat.mesh.vertices[2].x - flat.mesh.vertices[0].x;
    Step(6);
    EXPECT_NEAR(width(0), 0, 1e-3);
    EXPECT_NEAR(width(1), full, 1e-3);
    // Six steps turn the first letter edge-on while the second stays flat, and six more do the
    // same to the second. After a pause the first has turned back to more than nine tenths of its
    // width.
    Step(6);
    EXPECT_NEAR(width(1), 0, 1e-3);
    StepFor(std::chrono::milliseconds(200));
    Step(6);
    EXPECT_GT(width(0), full * 0.9f);
}

TEST_F(TextEffectsTest, DanglingCharactersSwingOneStepBehindTheirAngle) {
    VertexAttribute& dangling = AddEffect("ab", Mode::Dangling);
    const engine::TextInfo flat = Layout(*dangling.m_WorldText);
    Step();
    EXPECT_EQ(dangling.m_WorldText->Shown().vertices, flat.mesh.vertices) << "the first step turns by the stored 0";
    StepFor(std::chrono::milliseconds(110));
    const auto& swung = dangling.m_WorldText->Shown().vertices;
    EXPECT_NE(swung, flat.mesh.vertices);
    // A swing turns the character as a whole, so the distance between two of its corners must stay
    // as it was.
    EXPECT_NEAR(glm::distance(swung[1], swung[2]), glm::distance(flat.mesh.vertices[1], flat.mesh.vertices[2]), 1e-4);
}

TEST_F(TextEffectsTest, TheWarpWaitsForACurveOrScaleChange) {
    VertexAttribute& warp = AddEffect("warp", Mode::Warp);
    const engine::TextInfo flat = Layout(*warp.m_WorldText);
    // The effect runs during these frames but leaves the vertices alone, as neither the curve nor
    // the scale has changed since it began.
    Step(5);
    EXPECT_EQ(warp.m_WorldText->Shown().vertices, flat.mesh.vertices);
    warp.CurveScale = 3;
    Step(2);
    EXPECT_NE(warp.m_WorldText->Shown().vertices, flat.mesh.vertices);
    EXPECT_THAT(Log(), Contains("4"));
}

TEST_F(TextEffectsTest, TypingFadesEachCharacterInOverItsSlot) {
    AnimateText& typing = AddTyping("ab c", 1);
    auto& text = *typing.GetGameObject().GetComponent<WorldText>();
    StepFor(std::chrono::milliseconds(500));
    // At one character a second, half a second brings the first to about half of 255. At 1.1
    // seconds it is done and the second has had a tenth of its slot, about 25. Four slots are over
    // after 4 seconds, so by 5.1 all are opaque.
    EXPECT_THAT(Alphas(text), ElementsAre(AllOf(Gt(100), Lt(150)), 0, 0, 0));
    StepFor(std::chrono::milliseconds(600));
    EXPECT_THAT(Alphas(text), ElementsAre(255, AllOf(Gt(0), Lt(50)), 0, 0));
    StepFor(std::chrono::seconds(4));
    EXPECT_THAT(Alphas(text), Each(255));
    // The fade touches the alpha alone: red, green and blue are those of the style, where 0.5
    // becomes 128.
    EXPECT_EQ(text.Shown().colors[0], (Color32{255, 128, 0, 255}));
}

TEST_F(TextEffectsTest, TypingWithoutSpeedShowsTheWholeTextAtOnce) {
    // Neither speed gives a slot of positive length to fade over, so the text must appear whole.
    for (const float speed : {0.0f, -2.0f}) {
        AnimateText& typing = AddTyping("hello", speed);
        Step(2);
        EXPECT_THAT(Alphas(*typing.GetGameObject().GetComponent<WorldText>()), Each(255));
    }
}

}  // namespace
