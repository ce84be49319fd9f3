/*
 * These tests play the climbing scene in a launched game, and the sky gradient as a plain value
 * with no game behind it. Random draws are replaced with constant bits, so paths and clouds come
 * out the same on every run. Objects are moved, created or applied first, then the game is
 * stepped, and only then is the scene inspected, because loading and removal take effect during
 * steps.
 */
#include "game/data/AppDataModels.h"
#include "game/scene/environment/Cloud.h"
#include "game/scene/environment/EnvironmentBackgroundGradient.h"
#include "game/scene/rocks/RockFactory.h"
#include "platform/engine/Random.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/text/Text.h"
#include "tests/support/game/GameTest.h"

namespace GameScene {
namespace {

using namespace std::chrono_literals;
using engine::GameObject;
using testing::FloatNear;
using testing::Pointwise;

class World : public test::GameTest {
protected:
    World() { player.Launch(); }

    /// The directions of the first steps of a new path, when every draw gives those bits.
    std::vector<float> Directions(std::uint32_t bits) {
        engine::Random::Replace([bits] { return bits; });
        // A factory of its own lays each path, so the game's own rocks play no part in the
        // measured steps.
        RockFactory factory(3, player.Get("Rocks"));
        factory.CreateRocks();
        Step(2);
        std::vector<float> degrees;
        // Six steps need seven rocks, ids 0 to 6. They are dereferenced unchecked, so the steps
        // above must have loaded them.
        for (int id = 0; id < 6; ++id) {
            const glm::vec3 step = factory.GetRockById(id + 1)->GetTransform().Position() -
                                   factory.GetRockById(id)->GetTransform().Position();
            EXPECT_NEAR(glm::length(step), 3, 1e-4f);
            // The angle is counted from the positive x axis: 90 is straight up, less leans right
            // and more leans left.
            degrees.push_back(glm::degrees(std::atan2(step.y, step.x)));
        }
        return degrees;
    }

    static const Data::SkinData* Skin(int id) { return Data::AppDataModels::Instance()->SkinList().GetItemById(id); }
    static std::size_t RockCount() { return engine::Scenes::FindObjectsWithTag(Rock::kRockTag).size(); }
};

TEST_F(World, ThePathZigzagsGentlyForANewcomerAndRunsToOneSideByChance) {
    // For a newcomer the extreme draws move the first three steps by only 10 degrees: 50, 140, 50
    // against 40, 130, 40. After that chance picks a side, 160, 100, 160 to the left or 80, 80, 80
    // to the right. With the tutorial skipped the first three steps lean left as well.
    EXPECT_THAT(Directions(0xFFFFFFFF), Pointwise(FloatNear(0.01f), {50, 140, 50, 160, 100, 160}));
    EXPECT_THAT(Directions(0), Pointwise(FloatNear(0.01f), {40, 130, 40, 80, 80, 80}));
    SkipTutorial();
    EXPECT_THAT(Directions(0xFFFFFFFF), Pointwise(FloatNear(0.01f), {100, 160, 100, 160, 100, 160}));
    EXPECT_EQ(RockCount(), 20u);
}

TEST_F(World, RocksAreKeptUpToTwentyUnitsBelowAndAhead) {
    RockFactory& factory = *Game().GetRockFactory();
    const auto upkeepAt = [&](float height) {
        factory.AddOrRemoveRocks({0, height, 0});
        Step(2);
    };
    // Pinning the lowest and highest rock gives round limits: -2 + 20 = 18 for removal and 100 -
    // 20 = 80 for new rocks. Each limit is then tried 0.1 to either side.
    factory.GetRockById(0)->GetTransform().SetPosition({0, -2, 0});
    factory.GetRockById(19)->GetTransform().SetPosition({0, 100, 0});

    upkeepAt(17.9f);
    EXPECT_EQ(RockCount(), 20u);
    upkeepAt(18.1f);
    EXPECT_EQ(factory.GetRockById(0), nullptr);
    upkeepAt(79.9f);
    EXPECT_EQ(factory.GetRockById(20), nullptr);
    upkeepAt(80.1f);
    EXPECT_NE(factory.GetRockById(39), nullptr);
}

TEST_F(World, RocksThatAreStillLoadingDoNotLandInTheNextGame) {
    // The factory is a temporary that is gone at the end of this statement, before any step has
    // run.
    RockFactory(3, player.Get("Rocks")).CreateRocks();
    Step(2);
    EXPECT_EQ(RockCount(), 0u);
}

TEST_F(World, ACloudNeedsAHeldRockCrossesTheSkyAndGoes) {
    CloudFactory().CreateOneCloud();
    Step(2);
    EXPECT_EQ(engine::Scenes::FindComponent<Cloud>(), nullptr);

    Rock& rock = *Game().GetRockFactory()->GetRockById(0);
    Game().SetCurrentRock(&rock);
    engine::Random::Replace([] { return 0xFFFFFFFF; });
    CloudFactory().CreateOneCloud();
    Step(2);
    // A handle turns false once its component is destroyed, which the last check relies on; a raw
    // pointer would dangle.
    const engine::Handle cloud = engine::Scenes::FindComponent<Cloud>();
    ASSERT_TRUE(cloud && cloud->CloudData().IsForegroundCloud);
    EXPECT_FLOAT_EQ(cloud->GetGameObject().GetComponent<engine::SpriteRenderer>()->color.a, 0.4f);
    EXPECT_NEAR(glm::distance(cloud->GetTransform().Position(), {20, rock.GetTransform().Position().y + 9, 5}), 0,
                0.2f);

    StepFor(29s);
    EXPECT_NEAR(cloud->GetTransform().Position().x, -20, 0.2f);
    StepFor(1100ms);
    EXPECT_FALSE(cloud);
}

TEST_F(World, SkinsThatDoNotGoTogetherReplaceEachOther) {
    constexpr int kBeanie = 1, kPirate = 2, kSailor = 5, kDino = 10, kUnknown = 99;
    TumbakView& climber = player.Climber();
    const auto pictures = [&] { return climber.GetGameObject().GetComponentsInChildren<engine::Renderer>().size(); };
    const auto bare = pictures();

    // The rows build on each other. Beanie and pirate exclude one another, sailor goes with
    // either, and dino displaces both. Applying sailor again moves it to the end, and an unknown
    // id changes nothing.
    const std::pair<int, std::vector<int>> steps[] = {{kBeanie, {kBeanie}},
                                                      {kSailor, {kBeanie, kSailor}},
                                                      {kPirate, {kSailor, kPirate}},
                                                      {kSailor, {kPirate, kSailor}},
                                                      {kDino, {kDino}},
                                                      {kUnknown, {kDino}},
                                                      {kBeanie, {kBeanie}}};
    for (const auto& [applied, worn] : steps) {
        climber.ApplySkin(Skin(applied));
        std::vector<int> ids;
        for (const auto* skin : climber.CurrentSkinDatas()) ids.push_back(skin->Id);
        EXPECT_EQ(ids, worn) << "after " << applied;
    }
    Step();
    EXPECT_EQ(pictures(), bare + 1);
    climber.RemoveAllSkins();
    Step();
    EXPECT_EQ(pictures(), bare);
}

TEST_F(World, AMirroredEffectKeepsItsTextReadableAndIsReused) {
    TumbakVFX& effects = player.Climber().GetTumbakVFX();
    effects.PlayGrabVFX({1, 2, 0}, true, true);
    GameObject& effect = player.Get("PerfectGrab");
    StepFor(500ms);
    const engine::Transform& label = effect.GetComponentInChildren<engine::WorldText>()->GetTransform();
    EXPECT_EQ(effect.GetTransform().Scale().x, -1);
    EXPECT_EQ(label.Scale().x, 1);

    StepFor(600ms);
    EXPECT_FALSE(effect.IsActiveInHierarchy());
    effects.PlayGrabVFX({3, 4, 0}, true, false);
    StepFor(500ms);
    // `effect` was looked up during the first play, so finding it at the second position proves
    // that the same object was used again.
    EXPECT_EQ(effect.GetTransform().Position(), glm::vec3(3, 4, 0));
    EXPECT_EQ(label.Scale().x, 1);
}

TEST(Sky, BlendsBetweenBandsThatRepeat) {
    // The bands are given out of order on purpose. The highest one, 20, is where the pattern
    // starts over: 15 lies halfway between 1 and 0.5 and gives 0.75, 20 reads as 0, 25 as 5, and
    // -5 as 15.
    const EnvironmentBackgroundGradient sky({}, {{10, {1, 0, 0}}, {0, {0, 0, 0}}, {20, {0.5f, 0, 0}}});
    for (auto [height, red] : {std::pair{5.f, 0.5f}, {15, 0.75f}, {20, 0}, {25, 0.5f}, {-5, 0.75f}, {-25, 0}})
        EXPECT_FLOAT_EQ(sky.GetColorForHeight(height).r, red) << height;

    // A single band has no neighbour to blend with, and at height 0 the repeating span is zero
    // too.
    for (const float onlyBand : {0.0f, 7.0f})
        EXPECT_EQ(EnvironmentBackgroundGradient({}, {{onlyBand, engine::kBlack}}).GetColorForHeight(3), engine::kBlack);
}

}  // namespace
}  // namespace GameScene
