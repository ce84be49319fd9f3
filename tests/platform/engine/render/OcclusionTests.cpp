/*
 * Marks opaque areas as covered and asks what can still be seen behind them. Reset sets the
 * screen's size and uncovers everything, Cover adds up areas in blocks of four pixels, and Hides
 * and Visible answer from those blocks. Rounding goes to the careful side: a cover shrinks to the
 * blocks that it fills, a question grows to the blocks that it touches.
 */
#include "platform/engine/render/Occlusion.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Occlusion, HidesOnlyWhatLiesInBlocksThatAreCoveredWholly) {
    Occlusion occlusion;
    occlusion.Reset({40, 30});
    EXPECT_FALSE(occlusion.Hides({{0, 0}, {1, 1}})) << "nothing is covered yet";
    // Of the pixels 1 to 9, only the block from 4 to 8 lies wholly inside.
    occlusion.Cover({{1, 1}, {9, 9}});
    struct Case {
        Rect bounds;
        bool hidden;
    };
    // Bounds from x = 3.5 touch the open block from 0 to 4, and those up to y = 8.5 the one from 8
    // to 12. The last bounds lie right of the 40 pixel wide screen, where there is nothing to see.
    for (const auto& [bounds, hidden] :
         {Case{{{4, 4}, {8, 8}}, true}, Case{{{5, 5.5f}, {7.5f, 6}}, true}, Case{{{3.5f, 4}, {8, 8}}, false},
          Case{{{4, 4}, {8, 8.5f}}, false}, Case{{{1, 1}, {9, 9}}, false}, Case{{{50, 0}, {60, 10}}, true}}) {
        SCOPED_TRACE(testing::Message() << bounds.min.x << ", " << bounds.min.y << " to " << bounds.max.x << ", "
                                        << bounds.max.y);
        EXPECT_EQ(occlusion.Hides(bounds), hidden);
    }
}

TEST(Occlusion, CutsAwayTheCoveredRowsAndColumnsAlongTheSides) {
    Occlusion occlusion;
    occlusion.Reset({40, 40});
    const Rect screen{{0, 0}, {40, 40}};
    // Two halves of a band along the bottom, and a square in the middle that cuts nothing away.
    occlusion.Cover({{0, 0}, {20, 8}});
    // The half pixel above y = 8 fills no block, so the band ends at 8.
    occlusion.Cover({{20, 0}, {40.5f, 8.5f}});
    occlusion.Cover({{12, 8}, {28, 28}});
    EXPECT_EQ(occlusion.Visible(screen), (Rect{{0, 8}, {40, 40}}));
    // Grown to blocks, the bounds run from (0, 0) to (32, 20); then the band takes the rows below
    // 8.
    EXPECT_EQ(occlusion.Visible({{1.5f, 2}, {30.2f, 20}}), (Rect{{0, 8}, {32, 20}})) << "whole blocks";
    // The blocks touched are x 12 to 28 and y 0 to 28: the band hides those below 8, the square
    // the others.
    EXPECT_EQ(occlusion.Visible({{14, 2}, {26, 26}}), (Rect{})) << "hidden by both";

    occlusion.Cover({{0, 0}, {8, 40}});  // Along the left side.
    EXPECT_EQ(occlusion.Visible(screen), (Rect{{8, 8}, {40, 40}}));
    occlusion.Reset({40, 40});
    EXPECT_EQ(occlusion.Visible(screen), screen);
}

TEST(Occlusion, TheBlocksThatTheScreensEdgeCutsAreCoveredUpToIt) {
    Occlusion occlusion;
    occlusion.Reset({42, 30});
    const Rect screen{{0, 0}, {42, 30}};
    occlusion.Cover({{0, 0}, {42, 8}});
    // The last blocks run from 40 to 44 and from 28 to 32, so the answer reaches past the screen
    // of 42 by 30.
    EXPECT_EQ(occlusion.Visible(screen), (Rect{{0, 8}, {44, 32}}));
    // The last column is visible up to 42 but covered only up to 41, so its blocks stay open and
    // no row is cut away.
    occlusion.Cover({{0, 20}, {41, 30}});  // Short of the right edge.
    EXPECT_EQ(occlusion.Visible(screen), (Rect{{0, 8}, {44, 32}}));
    EXPECT_TRUE(occlusion.Hides({{36, 20}, {40, 30}}));
    EXPECT_FALSE(occlusion.Hides({{36, 20}, {41, 30}}));
}

}  // namespace
}  // namespace engine
