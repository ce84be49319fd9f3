/*
 * Shows runs of layers to StillLayers frame by frame and counts how long it takes until Follow
 * says that they may be kept. A change in the layers, the screen or the raster scale starts the
 * count again.
 */
#include "platform/engine/render/StillLayers.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(StillLayers, KeepOnlyWhatStayedTheSameSinceTheLastFrame) {
    // Only the addresses matter: they tell the two layers apart.
    int mountains = 0, hills = 0;
    const StillLayers::Layer far{&mountains, {}, 1}, near{&hills, {}, 2};
    const std::vector<StillLayers::Layer> layers{far, near};
    const glm::ivec2 screen{450, 800};

    StillLayers still;
    // The frames that it takes to keep them, from the first that differs from the frame before.
    const auto framesToKeep = [&still](const std::vector<StillLayers::Layer>& run, glm::ivec2 size, float scale) {
        // The cap ends the loop at kFramesToSettle + 1 even if Follow still refuses, which is why
        // the frame after is checked by itself below.
        int frames = 1;
        while (!still.Follow(run, size, scale) && frames <= StillLayers::kFramesToSettle) ++frames;
        return frames;
    };
    EXPECT_EQ(framesToKeep(layers, screen, 1), StillLayers::kFramesToSettle + 1);
    EXPECT_TRUE(still.Follow(layers, screen, 1));

    auto panned = layers;
    for (auto& layer : panned) layer.toScreen.origin.y -= 0.5f;
    auto changed = layers;
    changed[1].look = 3;
    const std::vector<StillLayers::Layer> fewer{far};
    struct Change {
        const char* what;
        std::vector<StillLayers::Layer> layers;
        glm::ivec2 screen;
        float rasterScale;
    };
    for (const Change& change : {Change{"camera moved", panned, screen, 1}, Change{"resized", layers, {451, 800}, 1},
                                 Change{"art rescaled", layers, screen, 2}, Change{"look changed", changed, screen, 1},
                                 Change{"one hidden", fewer, screen, 1}}) {
        SCOPED_TRACE(change.what);
        EXPECT_EQ(framesToKeep(change.layers, change.screen, change.rasterScale), StillLayers::kFramesToSettle + 1);
        // Going back counts as a change too: what was kept earlier is not taken up again at once.
        EXPECT_EQ(framesToKeep(layers, screen, 1), StillLayers::kFramesToSettle + 1);
    }
    EXPECT_EQ(framesToKeep({}, screen, 1), StillLayers::kFramesToSettle + 1) << "nothing to keep";
}

}  // namespace
}  // namespace engine
