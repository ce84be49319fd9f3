/*
 * Feeds frames of rectangles to Damage and checks which parts of the screen it asks to have drawn
 * again. A frame runs from Begin with the screen's size, through an Add for each thing drawn with
 * its bounds, clip and look, to End, which returns the changed rectangles and leaves this frame as
 * the one that the next is compared with. A test therefore draws at least one frame to compare
 * with before the one that it checks. Expectations are counted in tiles, with y pointing up.
 */
#include "platform/engine/render/Damage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace engine {
namespace {

constexpr float kTile = Damage::kTile;
const glm::ivec2 kScreen{8 * Damage::kTile, 6 * Damage::kTile};
const Rect kWhole{{0, 0}, glm::vec2(kScreen)};

/// The tile at that column and row.
Rect Tile(int x, int y) {
    return {glm::vec2(x, y) * kTile, glm::vec2(x + 1, y + 1) * kTile};
}

// A single rectangle has to hold the whole tile: two that each cover half of it do not count.
bool Covers(const std::vector<Rect>& rects, const Rect& tile) {
    return std::ranges::any_of(rects, [&](const Rect& rect) { return tile.Intersection(rect) == tile; });
}

// Overlaps are counted twice, so an exact area together with Covers also shows that nothing
// needless is drawn.
float AreaOf(const std::vector<Rect>& rects) {
    float area = 0;
    for (const Rect& rect : rects) area += rect.Width() * rect.Height();
    return area;
}

/// A frame: the sky over all of the screen, then a sprite.
std::vector<Rect> Frame(Damage& damage, const Rect& sprite, std::uint64_t look = 2) {
    damage.Begin(kScreen);
    damage.Add(kWhole, kWhole, 1);
    damage.Add(sprite, kWhole, look);
    return damage.End();
}

TEST(Damage, ChangedAreTheTilesOverWhichSomethingElseIsDrawn) {
    Damage damage;
    const Rect sprite{{10, 10}, {14, 14}};  // Within the tile (1, 1).
    EXPECT_EQ(Frame(damage, sprite), std::vector{kWhole}) << "the first frame is drawn whole";
    EXPECT_TRUE(Frame(damage, sprite).empty());

    // Moved by less than a pixel, into the tile (6, 4): the tiles that it left and those that it reached.
    const Rect moved{{6 * kTile + 0.3f, 4 * kTile + 1}, {7 * kTile - 1, 5 * kTile - 1}};
    // Two tiles of area in all, so nothing between the old place and the new one is drawn.
    const std::vector<Rect> changed = Frame(damage, moved);
    EXPECT_TRUE(Covers(changed, Tile(1, 1)));
    EXPECT_TRUE(Covers(changed, Tile(6, 4)));
    EXPECT_EQ(AreaOf(changed), 2 * kTile * kTile);
    EXPECT_EQ(Frame(damage, moved, 3), std::vector{Tile(6, 4)}) << "drawn otherwise in the same place";

    // A tile counts when a pixel's centre lies within the bounds, edges included, or a sixteenth of a pixel outside
    // them: the pixels of the next tile begin half a pixel past its edge.
    for (const auto& [end, reaches] :
         {std::pair{3 * kTile, false}, {3 * kTile + 0.45f, true}, {3 * kTile + 0.5f, true}}) {
        // The next tile's first pixel centre lies at 3 * kTile + 0.5. An end at 3 * kTile stays
        // half a pixel short of it, one at + 0.45 is 0.05 short, which is within the sixteenth
        // (0.0625), and one at + 0.5 touches it.
        Frame(damage, {{3 * kTile - 2, kTile + 1}, {end, 2 * kTile - 1}});
        // A frame of sky alone uncovers just the tiles that the sprite had reached, whatever was
        // drawn before it.
        damage.Begin(kScreen);
        damage.Add(kWhole, kWhole, 1);
        const std::vector<Rect> left = damage.End();
        EXPECT_TRUE(Covers(left, Tile(2, 1)));
        EXPECT_EQ(Covers(left, Tile(3, 1)), reaches) << end;
    }
}

TEST(Damage, SeesTheOrderAndTheClipOfWhatIsDrawn) {
    const Rect sprite = Tile(2, 2);
    struct Change {
        const char* what;
        std::function<void(Damage&)> draw;
    };
    const auto sky = [](Damage& damage) { damage.Add(kWhole, kWhole, 1); };
    for (const auto& [what, draw] : std::vector<Change>{
             {"drawn in another order",
              [&](Damage& damage) {
                  // The same two calls with the same arguments, only swapped: the sky now hides
                  // the sprite.
                  damage.Add(sprite, kWhole, 2);
                  sky(damage);
              }},
             {"cut by a clip",
              [&](Damage& damage) {
                  sky(damage);
                  // The sprite's bounds stay as they were, but the clip leaves only its first
                  // three columns of pixels.
                  damage.Add(sprite, {{0, 0}, {2 * kTile + 3, kTile * 6}}, 2);
              }},
             {"left out", [&](Damage& damage) { sky(damage); }},
         }) {
        SCOPED_TRACE(what);
        Damage damage;
        // The first frame is reported whole; the second, being equal to it, leaves a settled frame
        // to compare with.
        for (int frame = 0; frame < 2; ++frame) {
            damage.Begin(kScreen);
            sky(damage);
            damage.Add(sprite, kWhole, 2);
            damage.End();
        }
        damage.Begin(kScreen);
        draw(damage);
        const std::vector<Rect> changed = damage.End();
        EXPECT_TRUE(Covers(changed, Tile(2, 2)));
        // Only the sky lies here, in the old frame and in the new one, so a change elsewhere must
        // not spread to it.
        EXPECT_FALSE(Covers(changed, Tile(6, 5)));
    }
}

TEST(Damage, AnotherScreenOrAForgottenFrameIsDrawnWhole) {
    Damage damage;
    const Rect sprite = Tile(1, 1);
    Frame(damage, sprite);
    damage.Forget();
    // The same frame as before would have changed nothing, so the whole screen comes from Forget
    // alone.
    EXPECT_EQ(Frame(damage, sprite), std::vector{kWhole});

    // Five pixels are less than a tile, so the last column is cut off at the screen's edge rather
    // than rounded up.
    damage.Begin({kScreen.x + 5, kScreen.y});
    damage.Add(sprite, kWhole, 2);
    EXPECT_EQ(damage.End(), (std::vector<Rect>{{{0, 0}, {kScreen.x + 5, kScreen.y}}}));
}

TEST(Damage, TheRectanglesCoverEachChangedTileOnceAndLittleElse) {
    struct Case {
        const char* what;
        /// The changed tiles, the top row first.
        std::vector<std::string> rows;
        // The number of rectangles expected, and their area in tiles, which may be more than the
        // changed tiles.
        std::size_t rectangles;
        int tiles;
    };
    for (const auto& [what, rows, rectangles, tiles] : {
             // Here 11 tiles changed, but one rectangle of 6 by 2 takes in the gap as well, hence
             // 12. The bar and its foot make 3 + 6 = 9 tiles in two rectangles, where one around
             // both would draw 24. The blobs make 4 + 4 = 8 instead of 12.
             Case{"a run that widens its rectangle over another", {"######", "####.#"}, 1, 12},
             Case{"an upright bar on a wide foot", {"#.....", "#.....", "#.....", "######"}, 2, 9},
             Case{"two blobs in the same rows", {"##..##", "##..##"}, 2, 8},
         }) {
        SCOPED_TRACE(what);
        Damage damage;
        // An empty frame uses up the first one, which is drawn whole whatever it holds. After it,
        // each tile that is added counts as changed.
        damage.Begin(kScreen);
        damage.End();
        damage.Begin(kScreen);
        std::vector<Rect> changedTiles;
        for (std::size_t row = 0; row < rows.size(); ++row)
            for (std::size_t column = 0; column < rows[row].size(); ++column)
                if (rows[row][column] == '#') {
                    // The strings list the top row first while y grows upwards, so the row is
                    // turned over: of four rows, row 0 becomes y = 3.
                    changedTiles.push_back(Tile(static_cast<int>(column), static_cast<int>(rows.size() - 1 - row)));
                    damage.Add(changedTiles.back(), kWhole, 9);
                }
        const std::vector<Rect> changed = damage.End();
        EXPECT_EQ(changed.size(), rectangles);
        EXPECT_EQ(AreaOf(changed), static_cast<float>(tiles) * kTile * kTile);
        for (const Rect& tile : changedTiles) EXPECT_TRUE(Covers(changed, tile));
        for (std::size_t i = 0; i < changed.size(); ++i)
            for (std::size_t j = i + 1; j < changed.size(); ++j)
                EXPECT_TRUE(changed[i].Intersection(changed[j]).IsEmpty()) << "drawn twice";
    }
}

TEST(Damage, FarApartChangesAreDrawnApart) {
    // A blob of three by two tiles at the bottom left, and one tile at the top right: the rectangles that cover
    // them leave the tiles between them out.
    Damage damage;
    // The blob fills no tile at the rim completely, yet it reaches pixels in six of them, and a
    // tile is drawn whole or not at all.
    const Rect blob{{1, 1}, {3 * kTile - 1, 2 * kTile - 1}}, speck = Tile(7, 5);
    damage.Begin(kScreen);
    damage.End();
    damage.Begin(kScreen);
    damage.Add(blob, kWhole, 5);
    damage.Add(speck, kWhole, 6);
    const std::vector<Rect> changed = damage.End();
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) EXPECT_TRUE(Covers(changed, Tile(x, y)));
    EXPECT_TRUE(Covers(changed, Tile(7, 5)));
    // 3 * 2 + 1 = 7 tiles. One rectangle around both would take all 48 of the screen.
    EXPECT_EQ(AreaOf(changed), 7 * kTile * kTile);
}

}  // namespace
}  // namespace engine
