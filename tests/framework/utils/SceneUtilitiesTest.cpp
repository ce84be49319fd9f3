/*
 * Checks helpers that act on scene objects over time: delayed calls, object pooling, copying of
 * transforms, dragging and painting. The tests advance frames or game time by steps and then look
 * at the state left behind. Pointer tests start from world positions and convert them through the
 * main camera, which the fixture therefore creates first.
 */
#include "framework/utils/CopyTransforms.h"
#include "framework/utils/Draggable2D.h"
#include "framework/utils/GameObjectExtensions.h"
#include "framework/utils/GameObjectPool.h"
#include "framework/utils/PaintableSprite.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "tests/framework/StartUpTest.h"
#include "tests/support/user/User.h"

namespace {

using namespace VeskEngineCore;
using namespace engine;
using namespace testing;
using namespace std::chrono_literals;

struct SceneUtilitiesTest : test::StartUpTest {
    void SetUp() override {
        StartUp();
        GameObject::Create("Camera").AddComponent<Camera>();
    }

    // Turns a world position into the screen position that pointer input uses, so the tests can
    // reason in scene units.
    static glm::vec2 OnScreen(glm::vec2 point) { return Camera::Main()->WorldToScreenPoint(point); }

    /// One unit wide and 100 pixels high, around the origin. The brush is 8 x 8, and its first column is clear.
    static PaintableSprite& AddPaintable() {
        const auto brush = Texture::Create(8, 8, kWhite);
        // The alpha is low but not zero, so this also checks that nearly clear brush pixels leave
        // no paint.
        for (int y = 0; y < 8; ++y) brush->SetPixel(0, y, kWhite.WithAlpha(0.09f));
        GameObject& object = GameObject::Create("Easel");
        return object.AddComponent<PaintableSprite>(PaintableSprite::Settings{
            .spriteRenderer = object.AddComponent<SpriteRenderer>(Sprite{Texture::Create(100, 100)}),
            .textureToPaintWith = brush,
            .paintingColor = kBlack,
            .canPaint = true});
    }

    test::User user{*this};
};

TEST_F(SceneUtilitiesTest, DelayedCallsCountFramesOrGameTimeAndDieWithTheRunner) {
    CoroutineHelper& runner = CoroutineHelper::Instance();
    std::string calls;
    runner.DoAfterFrames(0, [&] { calls += "now "; });
    runner.DoAfterFrames(2, [&] { calls += "two "; });
    runner.DoAfterDelay(0.5f, [&] { calls += "half "; });
    runner.DoAfterDelay(2, [&] { calls += "late "; });
    // It would have been due in the first step, so its word would show up in the next check.
    runner.CancelCoroutine(runner.DoAfterFrames(1, [&] { calls += "cancelled "; }));
    Step();
    EXPECT_EQ(calls, "now ");

    // At scale 0 frames still pass but game time stands still: the call counted in frames runs,
    // the half second does not.
    Time::SetScale(0);
    StepFor(1s);
    EXPECT_EQ(calls, "now two ");
    Time::SetScale(1);
    StepFor(1s);
    // One second of game time has passed, so the call due after 2 is still waiting. It must be
    // dropped with the runner, although the next step would reach its time.
    Destroy(runner);
    StepFor(2s);
    EXPECT_EQ(calls, "now two half ");
    EXPECT_THROW(CoroutineHelper::Instance(), UninitializedVariableException);
}

TEST_F(SceneUtilitiesTest, APoolReusesTheOldestObjectAndKeepsToItsLimit) {
    const Prefab spark("Spark", [](GameObject& root) { root.AddComponent<PoolableGameObject>("spark"); });
    auto& pool = GameObject::Create("Pool").AddComponent<GameObjectPool>();
    pool.Configure(3);
    GameObject& first = pool.GetFromPoolOrInstantiate(spark, &Canvas());
    const Handle surplus = pool.GetFromPoolOrInstantiate(spark, &Canvas());

    pool.DisableAndAddToPool(first);
    // One object is already pooled, so preloading stops at the limit of 3 instead of adding 10.
    // The surplus object returned next finds the pool full and is destroyed.
    pool.Preload(spark, 10);
    pool.DisableAndAddToPool(*surplus);
    Step();
    EXPECT_FALSE(surplus);
    EXPECT_EQ(pool.DisabledViewsTransform().ChildCount(), 3);
    // The first object was pooled before the preloaded ones, so it comes out first.
    EXPECT_EQ(&pool.GetFromPoolOrInstantiate(spark, &Canvas()), &first);

    pool.Clear();
    Step();
    EXPECT_EQ(pool.DisabledViewsTransform().ChildCount(), 0);
    // Clear destroys only what lies in the pool. This object was handed out again and stays
    // active.
    EXPECT_TRUE(first.IsActiveInHierarchy());
    // The canvas has no PoolableGameObject, so it cannot be pooled. The call throws and the
    // problem is logged too.
    EXPECT_THROW(pool.DisableAndAddToPool(Canvas()), base::Exception);
    EXPECT_THAT(Problems(), ElementsAre(EndsWith("Cannot find component of type: PoolableGameObject")));
}

TEST_F(SceneUtilitiesTest, CopiesOnlyTheChosenPartsOfATransform) {
    auto& copy = GetOrAddComponent<CopyTransforms>(GameObject::Create("Follower"));
    copy.Source = GameObject::Create("Leader");
    copy.Target = copy.GetGameObject();
    copy.CopyPosition = true;
    // Without a parent, the local position is also the world position, so the follower should end
    // at the same numbers. The scale is set to show that it is not copied.
    copy.Source->GetTransform().localPosition = {1, 2, 3};
    copy.Source->GetTransform().localScale = glm::vec3(2);
    Step();

    EXPECT_EQ(copy.GetTransform().Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(copy.GetTransform().localScale, glm::vec3(1));
}

TEST_F(SceneUtilitiesTest, ADraggedObjectKeepsTheGrabbedPointUnderTheFinger) {
    auto& draggable = GameObject::Create("Stone").AddComponent<Draggable2D>();
    int ends = 0;
    const auto listening = draggable.OnEndDrag.Subscribe([&] { ++ends; });
    // The stone is grabbed 0.5 to the right of its centre, and the offset is kept: a finger at x =
    // 2 puts the centre at 1.5.
    user.Press(OnScreen({0.5f, 0}), 0);
    draggable.OnPointerDown({.position = OnScreen({0.5f, 0})});
    user.MoveTo(OnScreen({2, 1}), 0);
    // With a second finger down, moving the first back to the origin must leave the stone where it
    // is.
    user.Press(OnScreen({-2, -2}), 1);
    user.MoveTo(OnScreen({0, 0}), 0);
    EXPECT_NEAR(draggable.GetTransform().Position().x, 1.5f, 0.001f) << "two fingers do not drag";

    draggable.SetCanDrag(false);
    draggable.OnPointerDown({});
    draggable.OnPointerUp({});
    // The drag ends once over the whole test, even though another press and release follow after
    // dragging is switched off.
    EXPECT_EQ(ends, 1);
}

TEST_F(SceneUtilitiesTest, PaintsWithTheBrushClippedAtTheEdgesAndCountsThePixels) {
    PaintableSprite& paintable = AddPaintable();
    // The brush is centred on the corner pixel, so only a 4 x 4 quarter lands on the texture. Its
    // clear column is among the part cut off.
    paintable.PaintOnOurTexture(0, 0);
    // 0.45 units above the middle is pixel (50, 95). The brush fits there in full and paints 7 of
    // its 8 columns, 56 pixels.
    user.Press(OnScreen({0, 0.45f}));
    EXPECT_TRUE(paintable.IsPainting());
    EXPECT_EQ(paintable.PaintableTexture()->GetPixel(50, 95), kBlack);
    // The sprite ends at x = 0.5, so moving to 0.6 leaves it and stops the painting.
    user.MoveTo(OnScreen({0.6f, 0}));
    EXPECT_FALSE(paintable.IsPainting());
    EXPECT_EQ(paintable.GetPixelCountsByColor(), nullptr);

    paintable.CalculatePixelCountsByColor();
    // A repeated request while a count is under way must not disturb it.
    paintable.CalculatePixelCountsByColor();
    Step(2);
    ASSERT_TRUE(paintable.GetPixelCountsByColor());
    // 16 + 56 = 72 pixels are black. The wildcard stands for the untouched colour, and ElementsAre
    // allows no third one.
    EXPECT_THAT(*paintable.GetPixelCountsByColor(),
                ElementsAre(testing::Pair(kBlack, 4 * 4 + 7 * 8), testing::Pair(_, 100 * 100 - 72)));

    paintable.CalculatePixelCountsByColor();
    paintable.PaintOnOurTexture(20, 20);
    Step(3);
    EXPECT_EQ(paintable.GetPixelCountsByColor(), nullptr) << "a stroke during the count leaves it stale";
    EXPECT_THAT(Problems(), IsEmpty());
}

TEST_F(SceneUtilitiesTest, ABrushLargerThanTheSpriteIsRefused) {
    GameObject& object = GameObject::Create("Stamp");
    // The brush is as wide as the sprite but twice as high. The mismatch is reported on creation,
    // and painting throws afterwards.
    auto& paintable = object.AddComponent<PaintableSprite>(PaintableSprite::Settings{
        object.AddComponent<SpriteRenderer>(Sprite{Texture::Create(4, 4)}), Texture::Create(4, 8)});

    EXPECT_THAT(Problems(), Contains(HasSubstr("texture.height >=")));
    EXPECT_THROW(paintable.PaintOnOurTexture(0, 0), base::InvalidOperationException);
}

}  // namespace
