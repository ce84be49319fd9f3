/*
 * Tests a scroll list that makes views only for the items near its viewport and lets one spacer,
 * the first child of the content, stand for the items scrolled off before them. The fixture builds
 * a list on a canvas, adds numbered rows and reads back the numbers shown and the spacer's length.
 * The list does its work in frame passes, so a test steps after a change before it looks. Row
 * sizes are chosen so that positions can be worked out by hand: a row of 100 and a gap of 10 make
 * 110 for each item.
 */
#include <gmock/gmock.h>

#include "framework/ui/betterscroll/UIBetterScroll.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/Prefab.h"
#include "platform/engine/ui/Builders.h"
#include "tests/support/AppTest.h"

namespace {

using namespace VeskEngineCore;
using namespace VeskEngineCore::UIUtils;
using namespace engine;
using namespace testing;
using Target = UIBetterScroll::ScrollTargetPosition;

struct Row final : UIItemConfig {
    Row(Prefab prefab, int rowNumber) : UIItemConfig(std::move(prefab)), number(rowNumber) {}
    int number;
};

struct RowView final : UIConfigurableItem<Row> {
    // Shows -1 when there is no config. One test also gives a row the number -1, so there the
    // value means that row.
    void Configure() override { shown = Config() ? Config()->number : -1; }
    int shown = -1;
};

const Prefab kRow("Row", [](GameObject& root) {
    Place(root, Placement::At(Anchor::kTop, {0, 0}, {100, 100}));
    root.AddComponent<PoolableGameObject>("row");
    root.AddComponent<RowView>();
});

struct BetterScrollTest : test::AppTest {
    /// 250 long along its axis, with 10 between the views.
    static UIBetterScroll* AddList(Axis axis, const std::function<void(UIBetterScroll&)>& adjust = {}) {
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        const Prefab list("List", [axis, adjust](GameObject& root) {
            Place(root,
                  Placement::Centered({0, 0}, axis == Axis::Vertical ? glm::vec2(300, 250) : glm::vec2(250, 300)));
            auto& scroll = root.AddComponent<UIBetterScroll>();
            BuildScrollView(scroll, axis);
            scroll.content->GetGameObject().AddComponent<LinearLayout>(axis, 10.0f).fitContent = true;
            // Runs after the list is fully built, so a test can overrule any of the settings made
            // above.
            if (adjust) adjust(scroll);
        });
        return list.Instantiate(&canvas).GetComponent<UIBetterScroll>();
    }

    static void AddRows(UIBetterScroll& list, int count) {
        // Numbers a row by the count of items already in the list, so a later call carries on
        // where the last one ended and number equals index.
        for (int i = 0; i < count; ++i) list.AddItemToEnd(std::make_shared<Row>(kRow, std::ssize(list.ItemConfigs())));
    }

    /// What the views show, in the order of the content.
    static std::vector<int> Shown(const UIBetterScroll& list) {
        std::vector<int> numbers;
        // The spacer has no RowView and pooled views may be inactive; both are passed over.
        for (const auto& child : list.content->GetGameObject().Children())
            if (const auto* view = child->GetComponent<RowView>(); view && child->IsActiveSelf())
                numbers.push_back(view->shown);
        return numbers;
    }

    static float SpacerLength(const UIBetterScroll& list) {
        const auto size = RectTransform::Of(list.content->GetGameObject().Child(0)).SizeDelta();
        return list.horizontal ? size.x : size.y;
    }
};

TEST_F(BetterScrollTest, MakesViewsOnlyForWhatFitsTheViewport) {
    for (const Axis axis : {Axis::Vertical, Axis::Horizontal}) {
        UIBetterScroll& list = *AddList(axis);
        // With the spacer's own gap the rows begin at 10, 120 and 230, so the third is cut by the
        // end of the viewport at 250. A fourth would begin at 340 and gets no view.
        AddRows(list, 3);
        Step();
        EXPECT_THAT(Shown(list), ElementsAre(0, 1, 2));
        AddRows(list, 1);
        Step(2);
        EXPECT_THAT(Shown(list), ElementsAre(0, 1, 2));
        EXPECT_EQ(list.CurrentlyShowing.LastVisibleItemSize(), 100);
    }
}

TEST_F(BetterScrollTest, ScrollsThroughTenThousandItemsWithAHandfulOfViews) {
    UIBetterScroll& list = *AddList(Axis::Vertical);
    AddRows(list, 10'000);
    Step();
    // Less than a view a frame, as a person would scroll.
    list.ScrollToEnd(6'000);
    std::size_t mostViews = 0;
    // The way is about 10,000 times 110, or 1.1 million units; at 6,000 a second that takes some
    // 183 seconds, well inside the five minutes. The condition runs as time is stepped, so it also
    // samples the number of views.
    ASSERT_TRUE(StepUntil(
        [&] {
            mostViews = std::max(mostViews, Shown(list).size());
            return !list.PendingScrollTarget();
        },
        std::chrono::minutes(5)));
    // A viewport of 250 can touch four rows at once, for example rows that begin at -90, 20, 130
    // and 240.
    EXPECT_LE(mostViews, 4u);
    EXPECT_EQ(list.CurrentlyShowing.LastVisibleItemIndex(), 9'999);
    // The scroll has to stop with the last row's end on the viewport's end, not merely with that
    // row in sight.
    EXPECT_NEAR(list.EndOf(*list.CurrentlyShowing.LastVisibleItemRectTransform()), list.ViewportEnd(), 0.01);
    // The spacer stands for every item before the first shown one.
    EXPECT_NEAR(SpacerLength(list), list.CurrentlyShowing.FirstVisibleItemIndex() * 110.0f, 1);
    EXPECT_LE(list.GetGameObjectPool().DisabledViewsTransform().ChildCount(), PoolableGameObject::kDefaultMaxCount);

    list.ScrollToStart(6'000);
    ASSERT_TRUE(StepUntil([&] { return !list.PendingScrollTarget(); }, std::chrono::minutes(5)));
    EXPECT_THAT(Shown(list), ElementsAre(0, 1, 2));
    EXPECT_NEAR(SpacerLength(list), 0, 1);
}

TEST_F(BetterScrollTest, AJumpPastEveryViewKeepsTheLastLestTheListRefillFromItemZeroBehindTheSpacer) {
    UIBetterScroll& list = *AddList(Axis::Vertical);
    AddRows(list, 5);
    Step();
    // Past the last item: every view the pass makes lies wholly before the viewport.
    list.content->GetTransform().localPosition.y += 1000;
    // Checks several frames in a row, because a list that lost its last view would begin to refill
    // from item 0 in a later pass, with the spacer still long.
    for (int frame = 0; frame < 10; ++frame) {
        Step();
        const std::vector<int> shown = Shown(list);
        EXPECT_THAT(shown, Not(IsEmpty())) << "frame " << frame;
        // EXPECT does not leave the test, and front() on an empty vector would be undefined.
        if (!shown.empty()) {
            EXPECT_NEAR(SpacerLength(list), shown.front() * 110.0f, 1) << "frame " << frame;
        }
    }
    EXPECT_EQ(list.CurrentlyShowing.LastVisibleItemIndex(), 4);
}

TEST_F(BetterScrollTest, AnItemAddedAtTheStartLeavesTheShownViewsInPlace) {
    UIBetterScroll& list = *AddList(Axis::Vertical);
    AddRows(list, 8);
    Step();
    list.ScrollToItemAtIndex(5, Target::OnScreen, 1000);
    ASSERT_TRUE(StepUntil([&] { return !list.PendingScrollTarget(); }));
    const std::vector<int> shown = Shown(list);
    // The test means something only if item 0 has scrolled off, so that the new item also lies
    // before the viewport.
    ASSERT_THAT(shown, Not(Contains(0)));
    // The same view is measured again after the insertion, so it has to stay in use and not be
    // swapped for another.
    RectTransform& first = *list.CurrentlyShowing.FirstVisibleItemRectTransform();
    const float start = list.StartOf(first), spacer = SpacerLength(list);

    list.AddItemToStart(std::make_shared<Row>(kRow, -1));
    Step();
    EXPECT_EQ(Shown(list), shown);
    EXPECT_NEAR(list.StartOf(first), start, 0.001);
    // The new item is covered by a spacer longer by its 100 and one gap of 10, which keeps the
    // shown rows from moving.
    EXPECT_EQ(SpacerLength(list), spacer + 110);

    list.ScrollToStart(1000);
    ASSERT_TRUE(StepUntil([&] { return !list.PendingScrollTarget(); }));
    EXPECT_THAT(Shown(list), ElementsAre(-1, 0, 1));
}

TEST_F(BetterScrollTest, TakesScrollRequestsOnlyForItemsThatItHas) {
    UIBetterScroll& list = *AddList(Axis::Vertical);
    AddRows(list, 10);
    list.ScrollToEnd();
    EXPECT_FALSE(list.PendingScrollTarget()) << "no view is shown yet";
    Step();

    // Each row pairs a request with the speed that must then be pending. ScrollToEnd raises 5 to
    // 10, while a scroll to an index keeps its 5. Index 10 is past the last item, 9, so that
    // request is ignored and the previous one stays with its speed of 5.
    for (const auto& [request, speed] : std::initializer_list<std::pair<std::function<void()>, float>>{
             {[&] { list.ScrollToEnd(5); }, 10},
             {[&] { list.ScrollToStart(50); }, 50},
             {[&] { list.ScrollToItemAtIndex(4, Target::CenterOfScreen, 5); }, 5},
             {[&] { list.ScrollToItemAtIndex(10, Target::OnScreen, 70); }, 5}}) {
        request();
        ASSERT_TRUE(list.PendingScrollTarget());
        EXPECT_EQ(list.PendingScrollTarget()->scrollSpeed, speed);
    }

    list.ScrollToItemAtIndex(9, Target::OnScreen, 0);
    const float before = list.content->GetTransform().localPosition.y;
    Step();
    // The default is 100 units a second, so one frame moves the content by 100 times the frame's
    // length.
    EXPECT_NEAR(list.content->GetTransform().localPosition.y - before, 100 * Time::DeltaTime(), 1e-3)
        << "a speed of 0 moves at the default";

    // The second view lies at about 120 to 220 in a viewport of 250, so it is already fully on
    // screen and covers the middle at 125. Both requests should end at the next pass without
    // moving the content.
    for (const auto& [index, position] :
         {std::pair{list.CurrentlyShowing.FirstVisibleItemIndex() + 1, Target::OnScreen},
          {list.CurrentlyShowing.FirstVisibleItemIndex() + 1, Target::CenterOfScreen}}) {
        list.ScrollToItemAtIndex(index, position, 1);
        const float at = list.content->GetTransform().localPosition.y;
        list.content->GetTransform().localPosition.y += 0.00001f;  // Any change of place runs a pass.
        Step();
        EXPECT_FALSE(list.PendingScrollTarget());
        EXPECT_NEAR(list.content->GetTransform().localPosition.y, at, 0.001);
    }
}

TEST_F(BetterScrollTest, AViewWithoutLengthOnTheMiddleIsAFailedCheckForTheMiddle) {
    const Prefab tall("Tall", [](GameObject& root) {
        // The height of 105 places the next view exactly on the middle: the spacer's gap of 10,
        // then 105, then another gap of 10 make 125, half of 250.
        Place(root, Placement::At(Anchor::kTop, {0, 0}, {100, 105}));
        root.AddComponent<PoolableGameObject>("tall");
        root.AddComponent<RowView>();
    });
    const Prefab flat("Flat", [](GameObject& root) {
        Place(root, Placement::At(Anchor::kTop, {0, 0}, {100, 0}));
        root.AddComponent<PoolableGameObject>("flat");
        root.AddComponent<RowView>();
    });
    UIBetterScroll& list = *AddList(Axis::Vertical);
    list.AddItemToEnd(std::make_shared<Row>(tall, 0));
    list.AddItemToEnd(std::make_shared<Row>(flat, 1));
    Step();
    const RectTransform& view = *list.CurrentlyShowing.GetItemRectAtIndex(1);
    // Has to be exact, since the smallest offset would put the view clearly before or after the
    // middle and the check would not be reached.
    ASSERT_EQ(list.StartOf(view), (list.ViewportStart() + list.ViewportEnd()) * 0.5f);

    list.ScrollToItemAtIndex(1, Target::CenterOfScreen, 10);
    // Adding a row makes the list run another pass, which then looks at the pending target.
    AddRows(list, 1);
    Step();
    EXPECT_TRUE(list.PendingScrollTarget());
    EXPECT_THAT(Problems(),
                Contains(HasSubstr("Failed asserting that: Unreachable code reached. Target neither before nor after "
                                   "viewport middle")));
}

TEST_F(BetterScrollTest, ClearGivesBackTheViewsAndDropsOnesThatAreGone) {
    UIBetterScroll& list = *AddList(Axis::Vertical);
    AddRows(list, 6);
    Step();
    list.ScrollToEnd(1000);
    ASSERT_TRUE(StepUntil([&] { return !list.PendingScrollTarget(); }));
    ASSERT_GT(SpacerLength(list), 0);
    // Destroys a shown view behind the list's back, so Clear meets an entry whose object no longer
    // exists.
    DestroyImmediate(&list.CurrentlyShowing.LastVisibleItemRectTransform()->GetGameObject());

    list.Clear();
    EXPECT_EQ(list.CurrentlyShowing.NumVisible(), 0);
    EXPECT_THAT(list.ItemConfigs(), IsEmpty());
    EXPECT_FALSE(list.PendingScrollTarget());
    EXPECT_EQ(SpacerLength(list), 0);
    EXPECT_EQ(list.content->GetTransform().localPosition, glm::vec3(0));
    EXPECT_THAT(Shown(list), IsEmpty());
    // The destroyed view cannot come back; the three that are left wait in the pool.
    EXPECT_EQ(list.GetGameObjectPool().DisabledViewsTransform().ChildCount(), 3);

    // A cleared list has to be usable again, starting from item 0.
    AddRows(list, 1);
    Step();
    EXPECT_THAT(Shown(list), ElementsAre(0));
}

TEST_F(BetterScrollTest, RemovesItselfFromAScrollViewItCannotServe) {
    // Each change breaks one condition: both axes on at once, since the list is built vertical,
    // then a clamped movement type, then no content.
    for (const auto& adjust : std::initializer_list<std::function<void(UIBetterScroll&)>>{
             [](UIBetterScroll& list) { list.horizontal = true; },
             [](UIBetterScroll& list) { list.movementType = MovementType::Clamped; },
             [](UIBetterScroll& list) { list.content = nullptr; }}) {
        // Holds the object and not the list component, because the component is what disappears
        // while the object stays.
        Handle<GameObject> list = &AddList(Axis::Vertical, adjust)->GetGameObject();
        Step();
        EXPECT_EQ(list->GetComponent<UIBetterScroll>(), nullptr);
    }
    EXPECT_THAT(Problems(), Contains(HasSubstr("exclusively horizontal or vertical")));
}

}  // namespace
