/*
 * Lays out short texts and checks their width, line breaks, alignment, shrinking and tags, and
 * which mesh a world text shows. Where a text has to be too wide for its box, the box is measured
 * from text with WidthOf(), so the test does not depend on the width of single glyphs.
 */
#include "base/text/Unicode.h"
#include "platform/engine/text/Text.h"
#include "tests/support/AppTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using TextLayout = test::AppTest;

constexpr Rect kRoomy{{0, 0}, {10'000, 1000}};

// Nothing wraps in so wide a box, so this is the natural width at the default size of 36.
float WidthOf(std::string_view text) {
    return LayOutText(text, {}, kRoomy).bounds.Width();
}

std::vector<std::string> LinesOf(const TextInfo& info) {
    std::vector<std::string> lines;
    for (const LineInfo& line : info.lines) {
        lines.emplace_back();
        // The last character is included, and blanks and line ends count as characters, so they
        // show up in the expected lines.
        for (int i = line.firstCharacter; i <= line.lastCharacter; ++i)
            base::AppendUtf8(lines.back(), info.characters[i].character);
    }
    return lines;
}

TEST_F(TextLayout, KernsLatinAndCyrillicPairs) {
    EXPECT_LT(WidthOf("AV"), WidthOf("A") + WidthOf("V") - 0.5f);
    EXPECT_LT(WidthOf("Го"), WidthOf("Г") + WidthOf("о") - 0.5f);
}

TEST_F(TextLayout, WrapsAtBlanksAndHyphensAndBreaksOnlyAWordThatCannotFit) {
    // Room for four m and a blank. The blank that ends the first line does not count against the
    // width, and mm-mmm, with its five m, splits after the hyphen.
    const Rect box{{0, 0}, {WidthOf("mm mm"), 1000}};
    const TextInfo wrapped = LayOutText("mm mm mm-mmm\nm", {.wrap = true}, box);
    EXPECT_THAT(LinesOf(wrapped), ElementsAre("mm mm ", "mm-", "mmm\n", "m"));
    EXPECT_TRUE(wrapped.fits);

    const TextInfo broken = LayOutText("mmmmmm", {.wrap = true}, box);
    // There is no blank or hyphen to break at, so the word is cut after the fourth m and fits
    // turns false.
    EXPECT_THAT(LinesOf(broken), ElementsAre("mmmm", "mm"));
    EXPECT_FALSE(broken.fits);
}

TEST_F(TextLayout, AlignsInItsBox) {
    const auto boundsFor = [](HorizontalAlignment horizontal, VerticalAlignment vertical) {
        return LayOutText("Hi  ", {.horizontal = horizontal, .vertical = vertical}, kRoomy).bounds;
    };
    const Rect topLeft = boundsFor(HorizontalAlignment::Left, VerticalAlignment::Top);
    EXPECT_EQ(topLeft.PointAt({0, 1}), glm::vec2(0, 1000));
    EXPECT_NEAR(topLeft.Width(), WidthOf("Hi"), 0.01f);
    EXPECT_NEAR(
        glm::distance(boundsFor(HorizontalAlignment::Center, VerticalAlignment::Middle).Center(), kRoomy.Center()), 0,
        0.01f);
    EXPECT_NEAR(
        glm::distance(boundsFor(HorizontalAlignment::Right, VerticalAlignment::Bottom).PointAt({1, 0}), {10'000, 0}), 0,
        0.01f);
}

TEST_F(TextLayout, ShrinksToFitButNotBelowItsLeastSize) {
    // Half the width needs about half of 36, so the size ends near 18. A least size of 30 stops
    // the shrinking before that, and the text does not fit.
    const Rect half{{0, 0}, {WidthOf("Datenschutz") / 2, 100}};
    const TextInfo shrunk = LayOutText("Datenschutz", {.wrap = true, .minSize = 10}, half);
    EXPECT_TRUE(shrunk.fits);
    EXPECT_NEAR(shrunk.size, 17.6f, 0.4f);

    const TextInfo stopped = LayOutText("Datenschutz", {.minSize = 30}, half);
    EXPECT_FALSE(stopped.fits);
    EXPECT_FLOAT_EQ(stopped.size, 30);
}

TEST_F(TextLayout, AppliesNestedTagsAndShowsAnythingElse) {
    // The closing b that nothing opened vanishes, while the unknown tag and the lone less-than
    // sign stay as text. Once the inner colour is closed, c is red again.
    const TextInfo info =
        LayOutText("<color=\"red\">a<color=#00FF0080><size=50%>b</size></color>c</color></b> 1<2 <x>", {}, kRoomy);
    EXPECT_THAT(LinesOf(info), ElementsAre("abc 1<2 <x>"));

    const auto colorOf = [&](int i) { return info.mesh.colors[info.characters[i].vertexIndex]; };
    EXPECT_EQ(colorOf(0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(colorOf(1), (Color32{0, 255, 0, 128}));
    EXPECT_EQ(colorOf(2), colorOf(0));
    EXPECT_EQ(colorOf(4), Color32{});
    EXPECT_EQ(info.characters[1].size, 18);
    EXPECT_FALSE(info.characters[3].isVisible);
}

TEST_F(TextLayout, AnEffectDecidesWhatIsShownWhileTheOwnMeshIsOff) {
    auto& text = GameObject::Create("Sign").AddComponent<WorldText>("ab");
    const float restingY = text.Shown().vertices[0].y;

    text.showsOwnMesh = false;
    text.Info().mesh.vertices[0].y += 1;
    text.Push(text.Info().mesh);
    // Laying out again resets the text's own mesh, but the pushed one stays on show.
    text.Regenerate();
    EXPECT_EQ(text.Info().mesh.vertices[0].y, restingY);
    EXPECT_EQ(text.Shown().vertices[0].y, restingY + 1);
}

}  // namespace
}  // namespace engine
