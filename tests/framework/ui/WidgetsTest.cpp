/*
 * Checks the small interface components one at a time, mostly by building one on the canvas,
 * changing its input and reading the resulting text, mesh, scale or active state. Components that
 * work per frame or are destroyed need a step before their effect is read, while the others are
 * checked at once. Expected values are written as plain numbers, so a changed default in a style
 * or setting shows up here.
 */
#include "framework/ui/ViewWithOutlets.h"
#include "framework/ui/widgets/CameraMaintainWidth.h"
#include "framework/ui/widgets/CurrencyDisplays.h"
#include "framework/ui/widgets/UIAppStringLabel.h"
#include "framework/ui/widgets/UIBarGraphRenderer.h"
#include "framework/ui/widgets/UIBubblingCarousel.h"
#include "framework/ui/widgets/UIExpandLayoutElement.h"
#include "framework/ui/widgets/UIToggleStateButton.h"
#include "platform/engine/ui/Builders.h"
#include "tests/framework/StartUpTest.h"

namespace {

using namespace VeskEngineCore;
using namespace engine;
using namespace testing;
using glm::vec2;

struct WidgetsTest : test::StartUpTest {
    void SetUp() override { StartUp(); }

    // Each call adds another graph and leaves it on the canvas, which keeps the returned mesh
    // reference valid for the test. The pivot at {0, 0} puts the origin of the vertices in the
    // corner of the rectangle.
    static const Mesh& MeshOf(const UIBarGraphRenderer::Style& style, std::vector<float> values) {
        auto& graph = AddRect(Canvas(), "Graph", {.pivot = {0, 0}}).AddComponent<UIBarGraphRenderer>(style);
        graph.SetDataPoints(std::move(values));
        return graph.GetMesh();
    }

    static std::vector<vec2> Positions(const Mesh& mesh) {
        std::vector<vec2> positions;
        for (const auto& vertex : mesh.vertices) positions.push_back(vertex.position);
        return positions;
    }
};

TEST_F(WidgetsTest, AToggleButtonShowsItsStateAndReportsOnlyClicks) {
    GameObject &on = Canvas().AddChild("On"), &off = Canvas().AddChild("Off");
    // The null entry among the objects for the on state must be tolerated.
    auto& toggle = Canvas().AddChild("Toggle").AddComponent<UIToggleStateButton>(
        UIToggleStateButton::Objects{on, nullptr}, UIToggleStateButton::Objects{off});
    std::vector<bool> reported;
    const auto listening = toggle.OnButtonStateToggled.Subscribe([&](bool isOn) { reported.push_back(isOn); });

    // The button starts off, so the first click turns it on and is reported as true. SetState
    // below switches the objects as well but adds nothing to the reported list.
    toggle.Button().Clicked.Raise();
    EXPECT_TRUE(on.IsActiveSelf() && !off.IsActiveSelf());
    toggle.SetState(false);
    EXPECT_TRUE(!on.IsActiveSelf() && off.IsActiveSelf());
    EXPECT_THAT(reported, ElementsAre(true));
}

TEST_F(WidgetsTest, ABarGraphLinesItsBarsUpFromTheCornerOrTheMiddle) {
    // Bars run along x here: the first covers 0 to 10, and the second starts at 10 + 5 = 15. The
    // values 3 and 7 become the heights.
    EXPECT_EQ(Positions(MeshOf({.thickness = 10, .spacing = 5, .orientation = Axis::Vertical}, {3, 7})),
              (std::vector<vec2>{{0, 0}, {10, 0}, {10, 3}, {0, 3}, {15, 0}, {25, 0}, {25, 7}, {15, 7}}));
    // With negative values allowed, the base line moves to the middle, x = 50, and -20 reaches
    // back to 50 - 20 = 30.
    EXPECT_EQ(Positions(MeshOf({.thickness = 10, .allowNegativeValues = true}, {-20})),
              (std::vector<vec2>{{50, 10}, {50, 0}, {30, 0}, {30, 10}}));
}

TEST_F(WidgetsTest, ABarGraphColoursByItsType) {
    using enum UIBarGraphRenderer::ColoringType;
    // Vertex 0 lies at the base of the bar and vertex 2 at its tip, so only Gradient gives them
    // different colours. DataBased colours the whole bar by its value: 5 falls half way, 127.5
    // rounded to 128, while -1 and 12 are held at pure black and pure white.
    for (const auto& [type, value, base, tip] : {std::tuple{Flat, 5.0f, 0, 0},
                                                 {Gradient, 5.0f, 0, 255},
                                                 {DataBased, -1.0f, 0, 0},
                                                 {DataBased, 5.0f, 128, 128},
                                                 {DataBased, 12.0f, 255, 255}}) {
        const Mesh& mesh = MeshOf({.coloringType = type, .color1 = kBlack, .color2 = kWhite}, {value});
        EXPECT_EQ(mesh.vertices[0].color.r, base);
        EXPECT_EQ(mesh.vertices[2].color.r, tip);
    }
}

TEST_F(WidgetsTest, ACurrencyDisplayFollowsOnlyItsPresentCurrency) {
    Image& icon = AddFill(Canvas(), "Icon", kWhite);
    Label& label = AddLabel(Canvas(), "Balance", "", {});
    auto& display = label.GetGameObject().AddComponent<UICurrencyDisplay>(icon, label, kCoins);
    EXPECT_EQ(label.GetText(), "7");

    display.SetCurrencyId(kGems);
    EXPECT_EQ(label.GetText(), "0");
    EXPECT_EQ(icon.sprite, Sprite::Load("Art/Icons/Star"));
    // Cleared so that any later assignment of the icon would be noticed.
    icon.sprite = {};
    Wallet().AddCurrency(kGems, 25);
    // A change in the coins must not replace the gems shown. 25 gems read ".25", without a leading
    // zero.
    Wallet().AddCurrency(kCoins, 1);
    EXPECT_EQ(label.GetText(), ".25");
    EXPECT_EQ(icon.sprite, Sprite()) << "the icon is given when the currency is set, not with every balance";

    // The display must drop its wallet subscription when destroyed. The label stays and serves the
    // next component.
    Destroy(display);
    Step();
    EXPECT_FALSE(Wallet().OnCurrencyBalanceChanged.HasHandlers());
    auto& amount = label.GetGameObject().AddComponent<UICurrencyAmountDisplay>(nullptr, label);
    // 250 gems read as 2.5 and 1500 mills as 1.5, so the divisor depends on the currency. A cost
    // of 0 is written "0", but 1 mill is too small for the format and leaves the text empty.
    for (const auto& [currency, cost, shown] :
         {std::tuple{kGems, 250, "2.5"}, {kMills, 0, "0"}, {kMills, 1, ""}, {kMills, 1500, "1.5"}}) {
        amount.SetCurrencyCost(currency, cost);
        EXPECT_EQ(label.GetText(), shown) << cost;
    }
}

TEST_F(WidgetsTest, AStringLabelSetsItsTextOrDisablesItself) {
    Label& label = AddLabel(Canvas(), "Name", "", {});
    label.GetGameObject().AddComponent<UIAppStringLabel>("coins");
    EXPECT_EQ(label.GetText(), "Coins");
    // This object has no label to write to, so the component switches itself off.
    EXPECT_FALSE(Canvas().AddChild("Bare").AddComponent<UIAppStringLabel>("coins").IsEnabled());
}

TEST_F(WidgetsTest, CarouselItemsGrowTowardsTheMiddle) {
    struct Item final : Component, IUIBubblingCarouselItem {
        // Inside the struct this method hides the type of the same name, hence the engine:: in
        // front of it.
        engine::RectTransform& RectTransform() override { return engine::RectTransform::Of(GetGameObject()); }
        Transform& ItemToScale() override { return GetTransform(); }
        float MaxScalingFactor() const override { return 2; }
    };
    struct Carousel final : UIBubblingCarousel {
        using UIBubblingCarousel::UIBubblingCarousel;
        Prefab GetItemPrefab() const override {
            return {"Item", [](GameObject& root) { root.AddComponent<Item>(); }};
        }
    };
    auto& scroll = AddScrollView(Canvas(), "List", Axis::Horizontal, Placement::Centered({100, 0}, {400, 100}));
    Transform& item = scroll.GetGameObject().AddComponent<Carousel>(scroll).AddNewItem().GetTransform();
    Step();

    // The middle of the list is at x = 100. There the item has its full factor 2, at 50 units away
    // half of the growth, 1.5, and at 150 units away none. The scale never drops below 1 in these
    // cases.
    for (const auto& [x, scale] : {std::pair{100.0f, 2.0f}, {50.0f, 1.5f}, {250.0f, 1.0f}}) {
        item.SetPosition({x, 0, 0});
        Step();
        EXPECT_FLOAT_EQ(item.localScale.x, scale);
    }
}

TEST_F(WidgetsTest, AnExpandElementAsksForItsParentsSize) {
    GameObject& child = AddRect(Canvas(), "Parent", Placement::Centered({0, 0}, {300, 200})).AddChild("Child");
    // Only the vertical axis is asked for, so the height follows the parent's 200 and the width
    // stays unset.
    child.AddComponent<UIExpandLayoutElement>().SetExpandType(Axis::Vertical);
    Step();
    EXPECT_EQ(child.GetComponent<LayoutElement>()->preferredHeight, 200);
    EXPECT_EQ(child.GetComponent<LayoutElement>()->minWidth, std::nullopt);
}

TEST_F(WidgetsTest, ACameraKeepsItsWidthOnAPortraitScreen) {
    GameObject& object = GameObject::Create("Camera");
    auto& camera = object.AddComponent<Camera>();
    object.AddComponent<CameraMaintainWidth>(CameraMaintainWidth::Settings{.targetCamera = camera});
    // The expected width is 8 * 16 / 9, about 14.22. The 9.0 matters, as integer division would
    // give 14. No step is needed: the width is already set when the component has been added.
    EXPECT_NEAR(camera.View().Width(), 2 * 4 * 16 / 9.0, 0.001);
}

TEST_F(WidgetsTest, OutletsAreFoundByTheirExactNames) {
    const ViewWithOutlets view({{"Head", Canvas()}});
    EXPECT_EQ(view.GetNamedOutlet("Head"), &Canvas());
    // Names are compared with case, and an unknown one gives null instead of throwing.
    EXPECT_EQ(view.GetNamedOutlet("head"), nullptr);
}

}  // namespace
