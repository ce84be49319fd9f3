/*
 * Plays a user against the gallery scene: taps, drags, typing and wheel turns go in through
 * test::User, and the tests check what they do to controls, layout and Input. The fixture opens
 * the gallery and has each button on its canvas add its name to clicks, so a test can tell a click
 * from none. Many expected numbers follow from the gallery's sizes, such as rows of 90 with gaps
 * of 10 in a list 400 high.
 */
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/ui/Builders.h"
#include "tests/platform/engine/gallery/Gallery.h"
#include "tests/support/AppTest.h"
#include "tests/support/user/User.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

class UI : public test::AppTest {
protected:
    UI() {
        test::OpenGallery();
        for (Button* button : user.Get("Canvas").GetComponentsInChildren<Button>())
            button->OnClick([this, button] { clicks.push_back(button->GetGameObject().Name()); });
        Step();
    }

    template <typename T>
    T& The(std::string_view path) {
        return *user.Get(path).GetComponent<T>();
    }
    glm::vec2 At(std::string_view path) { return user.CenterOf(user.Get(path)); }
    Rect OnCanvas(Node object) {
        // Corners 0 and 2 are the lower left and the upper right, which is enough for a rectangle
        // that is not rotated.
        const auto corners = RectTransform::Of(*object).WorldCorners();
        return {corners[0], corners[2]};
    }
    float Scrolled() { return user.Get("List/Content").GetTransform().localPosition.y; }

    test::User user{*this};
    std::vector<std::string> clicks;
};

TEST_F(UI, RectanglesStayAtTheirAnchorsWhenTheParentChanges) {
    GameObject& parent = AddRect(user.Get("Canvas"), "Parent", Placement::Centered({0, 0}, {400, 200}));
    GameObject& corner = AddRect(parent, "Corner", Placement::At(Anchor::kTopRight, {-30, -20}, {40, 20}));
    GameObject& filled = AddRect(parent, "Filled", Placement::Fill({10, 20, 30, 40}).WithPivot(Anchor::kTop));
    GameObject& row = AddRect(parent, "Row", Placement::Row(50, 30, 20));
    // Changes the offset from the anchor from -30 to -35, which the resizing below must keep.
    corner.GetTransform().localPosition.x -= 5;

    RectTransform::Of(parent).SetSizeDelta({600, 400});
    Screen::SetSize({900, 1600});
    Step();

    EXPECT_EQ(OnCanvas(user.Get("Canvas")), (Rect{{-450, -800}, {450, 800}}));
    // The parent's corner is now at (300, 200), so the centre is at (265, 180), with the sides 20
    // and 10 away from it.
    EXPECT_EQ(OnCanvas(corner), (Rect{{245, 170}, {285, 190}}));
    EXPECT_EQ(OnCanvas(filled), (Rect{{-290, -160}, {270, 180}}));
    EXPECT_EQ(OnCanvas(row), (Rect{{-280, 120}, {280, 150}}));
}

TEST_F(UI, ALineSkipsInactiveChildrenAndFitsTheOthers) {
    auto& line = AddRect(user.Get("Canvas"), "Line", Placement::Centered({0, 0}, {0, 100}))
                     .AddComponent<LinearLayout>(Axis::Horizontal, 10);
    line.fitContent = true;
    line.padding = Edges::All(5);
    GameObject& first = AddRect(line, "First", {.sizeDelta = {40, 20}});
    AddRect(line, "Hidden", {}).SetActive(false);
    GameObject& last = AddRect(line, "Last", {.pivot = {0, 0}, .sizeDelta = {10, 30}});
    last.AddComponent<LayoutElement>().minWidth = 60;
    Canvas::ForceUpdateAll();

    // 5 + 40 + 10 + 60 + 5 = 120 across: Last counts with its minimum of 60 instead of 10, and
    // Hidden adds neither width nor gap.
    EXPECT_EQ(OnCanvas(line), (Rect{{-60, -50}, {60, 50}}));
    EXPECT_EQ(OnCanvas(first), (Rect{{-55, 25}, {-15, 45}}));
    EXPECT_EQ(OnCanvas(last), (Rect{{-5, 15}, {55, 45}}));
}

TEST_F(UI, AGridWrapsAfterTheColumnsThatFit) {
    const glm::vec2 first = OnCanvas(user.Get("Grid/Coin")).min;
    EXPECT_EQ(OnCanvas(user.Get("Grid/Shop")).min - first, glm::vec2(240, 0));
    EXPECT_EQ(OnCanvas(user.Get("Grid/Star")).min - first, glm::vec2(120, -120));
}

TEST_F(UI, AButtonClicksOnlyWhenPressedAndReleasedOnIt) {
    user.Press(At("Go"));
    EXPECT_TRUE(The<Button>("Go").IsPressed());
    // A second finger does not click a row while the first holds the button.
    user.Press(At("Row 0"), 1);
    user.Release(At("Row 0"), 1);
    user.Release(At("Prose"));
    EXPECT_FALSE(The<Button>("Go").IsPressed());
    // Ends on the button but began elsewhere, so it is no click.
    user.Drag(At("Prose"), At("Go"));
    EXPECT_THAT(clicks, IsEmpty());

    user.Press(At("Prose"), 2);  // A thumb that rests beside it.
    // The label lies on the button, and a tap on it counts for the button.
    user.Tap("Go/Name");
    EXPECT_THAT(clicks, ElementsAre("Go"));
}

TEST_F(UI, TheTopmostObjectTakesThePointerUnlessItIsClippedOrLetsItThrough) {
    // Row 3 covers 300 to 390 of the list's 400 units; Row 4 begins at 400 and is cut off.
    EXPECT_TRUE(user.CanReach("Row 3"));
    EXPECT_FALSE(user.CanReach("Row 4"));

    // Added last and so on top; although it is fully transparent, it takes the pointer.
    Image& blocker = AddFill(user.Get("Canvas"), "Blocker", kClear);
    user.Tap("Go");
    EXPECT_THAT(clicks, IsEmpty());

    blocker.GetGameObject().AddComponent<CanvasGroup>().takesPointer = false;
    user.Tap("Go");
    EXPECT_THAT(clicks, ElementsAre("Go"));
}

TEST_F(UI, CollidersTakeWhatNoElementDoes) {
    GameObject& world = user.Get("World");
    world.AddComponent<BoxCollider>(glm::vec2(2, 9));
    // A tenth down the screen is above the panel, so no element is in the way. The collider
    // reaches 1 unit to each side of the middle, and the second point lies further left.
    EXPECT_EQ(EventSystem::ObjectAt(user.ScreenPoint(0.5f, 0.1f)), &world);
    EXPECT_EQ(EventSystem::ObjectAt(user.ScreenPoint(0.1f, 0.1f)), nullptr);
    EXPECT_EQ(EventSystem::ObjectAt(At("Prose")), &user.Get("Panel"));
}

TEST_F(UI, ADragScrollsWithoutClickingThenGlidesAndComesToRestAtTheEnd) {
    user.Drag(At("Row 3"), At("Row 0"), 6);
    const float released = Scrolled();
    EXPECT_NEAR(released, 280, 40);
    Step(3);
    EXPECT_GT(Scrolled(), released);

    StepFor(3s);
    EXPECT_EQ(Scrolled(), 990 - 400);
    EXPECT_THAT(clicks, IsEmpty());
    user.Tap("Row 9");
    EXPECT_THAT(clicks, ElementsAre("Row 9"));
}

TEST_F(UI, ATapStopsAGlideWithoutClicking) {
    user.Drag(At("Row 3"), At("Row 2"), 4);
    // The middle of the list lies over its rows, yet the tap that stops the glide is no click.
    user.Tap("List");
    const float stopped = Scrolled();
    Step(10);
    EXPECT_EQ(Scrolled(), stopped);
    EXPECT_THAT(clicks, IsEmpty());
}

TEST_F(UI, TheWheelScrollsAndOnlyAnElasticViewPassesItsEnds) {
    user.TurnWheel(At("List"), -2);
    EXPECT_EQ(Scrolled(), 160);
    // A notch moves 80, so three back from 160 lead past the start; the elastic view then returns
    // to 0.
    user.TurnWheel(At("List"), 3);
    EXPECT_LT(Scrolled(), 0);
    StepFor(1s);
    EXPECT_EQ(Scrolled(), 0);

    The<ScrollView>("List").movementType = MovementType::Clamped;
    user.TurnWheel(At("List"), 3);
    EXPECT_EQ(Scrolled(), 0);
}

TEST_F(UI, TogglesAndSlidersReportTheirChanges) {
    std::vector<float> values;
    const auto toggled = The<Toggle>("Switch").ValueChanged.Subscribe([&](bool on) { values.push_back(on); });
    const auto slid = The<Slider>("Slider").ValueChanged.Subscribe([&](float value) { values.push_back(value); });

    user.Tap("Switch");
    EXPECT_TRUE(user.Find("SwitchOn") && !user.Find("SwitchOff"));
    // The press at the middle moves the slider from 0.4 to 0.5, and the drag beyond its end is
    // held at 0.
    user.Drag(At("Slider"), {0, 0}, 1);
    EXPECT_THAT(values, ElementsAre(1, testing::FloatEq(0.5f), 0));
}

TEST_F(UI, AFieldTakesTextOnlyWhileItIsEdited) {
    std::vector<std::string> edits;
    const auto ended =
        The<InputField>("Search").EndEdit.Subscribe([&](const std::string& text) { edits.push_back(text); });

    user.Type("lost");
    user.Tap("Search");
    // The first backspace removes the four-byte emoji whole, the second the ж. The line end closes
    // the field, so the text after it is dropped.
    user.Type("ёж😀\b\bл\nlost");
    user.Tap("Search");
    user.Type("ка");
    user.Tap("Go");
    EXPECT_THAT(edits, ElementsAre("ёл", "ёлка"));
    EXPECT_EQ(user.TextOf("Search/Text"), "ёлка");
}

TEST_F(UI, APressIsSeenForOneFrameEvenWhenItIsOverByThen) {
    user.TapAt({1, 1});
    // The release has already come, yet the press counts until the next frame.
    EXPECT_TRUE(Input::WasPressed());
    EXPECT_FALSE(Input::IsMouseHeld());
    Step();
    EXPECT_FALSE(Input::WasPressed());

    user.Press({1, 1}, 7);
    user.Press({2, 2}, 8);
    user.MoveTo({3, 3}, 8);
    // Finger 7 leaves, and finger 8 stays where it moved to.
    user.Release({1, 1}, 7);
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].position, glm::vec2(3, 3));
}

}  // namespace
}  // namespace engine
