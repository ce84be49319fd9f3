/*
 * Checks the order in which enabled overlays are listed, using layers that draw nothing.
 */
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Scene.h"
#include "tests/support/AppTest.h"

namespace engine {
namespace {

struct Layer final : Overlay {
    void Draw(Painter&) override {}
};

class OverlayTest : public test::AppTest {};

TEST_F(OverlayTest, AreDrawnByOrderAndThoseOfOneOrderAsTheyWereEnabled) {
    std::vector<Overlay*> enabled;
    for (const int order : {2, 0, 2, 1, 0, 2}) {
        auto& layer = GameObject::Create("layer").AddComponent<Layer>();
        layer.order = order;
        enabled.push_back(&layer);
    }
    // Orders by index are 2, 0, 2, 1, 0, 2: order 0 has the layers 1 and 4, order 1 has 3, and
    // order 2 has 0, 2 and 5.
    EXPECT_THAT(Overlay::InOrder(),
                testing::ElementsAre(enabled[1], enabled[4], enabled[3], enabled[0], enabled[2], enabled[5]));
}

}  // namespace
}  // namespace engine
