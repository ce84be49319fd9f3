/*
 * Builds the path in batches. For each rock a weighted draw picks the kind, its creation is
 * requested at the next position, Step moves that position on, and ChooseNextQuadrant sets the
 * side for the following step. Ids and positions are fixed at the request, so the order in which
 * templates load does not matter. Upkeep works on the rocks already in the scene.
 */
#include "game/scene/rocks/RockFactory.h"

#include "framework/services/PrefabLoader.h"
#include "framework/utils/GameObjectExtensions.h"
#include "game/data/AppConstants.h"
#include "game/data/AppDataModels.h"
#include "game/data/UserDataModels.h"
#include "platform/engine/Random.h"

namespace GameScene {

using namespace VeskEngineCore;
using engine::GameObject;
using engine::Random;

namespace {

const Data::RockData& ChooseRockByWeight() {
    const auto& rocks = Data::AppDataModels::Instance()->RockList();
    Assertions::Verify(!rocks.Items().empty(), "The rock list should not be empty");

    float total = 0;
    for (const auto& rock : rocks.Items()) total += rock.ProbabilityOfAppearing;
    // With weights 1 and 3 the total is 4: a draw of 0.5 takes the first rock, while 2.5 passes
    // the sum of 1 and takes the second at 4.
    const float drawn = Random::Range(0.0f, total);
    for (float sum = 0; const auto& rock : rocks.Items())
        if (drawn <= (sum += rock.ProbabilityOfAppearing)) return rock;
    return *rocks.GetRandomItem();
}

}  // namespace

RockFactory::RockFactory(float distanceBetweenRocks, GameObject& parent)
    : _distanceBetweenRocks(distanceBetweenRocks), _parentTransform(parent) {
    DeleteChildGameObjects(parent);
}

void RockFactory::CreateRocks() {
    for (int i = 0; i < kNumRocksToCreateAtOnce; ++i) {
        CreateRock(ChooseRockByWeight(), _rockIdNonce++, _nextPosition);
        Step();
        ChooseNextQuadrant();
    }
}

void RockFactory::AddOrRemoveRocks(const glm::vec3& currentTumbakPosition) {
    // Handles to destroyed rocks test false; their entries go here, so that the map does not grow
    // with the path.
    std::erase_if(_rocksById, [](const auto& entry) { return !entry.second; });

    // Stays empty when no rock is found, as while the first templates load, and then no further
    // batch is requested.
    std::optional<float> highest;
    engine::Scenes::FindObjectsWithTag(Rock::kRockTag, _rocksFound);
    for (GameObject* rock : _rocksFound) {
        // A climber at y 50 drops a rock at 29, and gets a new batch while the highest rock is
        // below 70.
        const float above = rock->GetTransform().Position().y - currentTumbakPosition.y;
        if (-above > kMaxYDistanceToMaintainRocks) engine::Destroy(rock);
        highest = std::max(above, highest.value_or(above));
    }
    if (highest && *highest < kMaxYDistanceToMaintainRocks) CreateRocks();
}

Rock* RockFactory::GetRockById(int rockId) const {
    const auto entry = _rocksById.find(rockId);
    return entry == _rocksById.end() ? nullptr : entry->second.Get();
}

bool RockFactory::IsInFTUE() const {
    return Data::UserDataModels::Instance()->UserData().NumRoundsPlayed() < Data::AppConstants::FTUENumRounds &&
           _rockIdNonce < Data::AppConstants::FTUEEasyRocks;
}

RockFactory::ThetaRange RockFactory::GetThetaRangeForQuadrant(Quadrant quadrant) const {
    switch (quadrant) {
        case Quadrant::First: return IsInFTUE() ? ThetaRange{40, 50} : ThetaRange{20, 100};
        case Quadrant::Second: return IsInFTUE() ? ThetaRange{130, 140} : ThetaRange{80, 160};
        case Quadrant::Third: return {180, 270};
        case Quadrant::Fourth: return {270, 360};
    }
    return {0, 180};
}

void RockFactory::CreateRock(const Data::RockData& rockData, int rockId, glm::vec2 position) {
    // Runs when the template has loaded, so it holds copies of the data, id and position, and
    // checks the watch before it touches a member.
    const auto setUp = [=, this, factory = _lifetime.Watch()](GameObject& object) {
        if (factory.expired()) return engine::DestroyImmediate(object);  // Another game has begun.
        object.GetTransform().localPosition = {position, 0};
        object.GetTransform().localRotation *= engine::RotationZ(Random::Range(0.0f, 360.0f));
        Rock& rock = GetRequiredComponent<Rock>(object);
        rock.Initialize(rockData, rockId);
        _rocksById[rockId] = rock;
    };
    PrefabLoader::Instance()->InstantiateAsynchronous(rockData.PrefabPath, &*_parentTransform, setUp);
}

void RockFactory::Step() {
    const auto [min, max] = GetThetaRangeForQuadrant(_nextQuadrantToSpawnIn);
    const float theta = glm::radians(Random::Range(min, max));
    _nextPosition += _distanceBetweenRocks * glm::vec2(std::cos(theta), std::sin(theta));
}

void RockFactory::ChooseNextQuadrant() {
    if (std::exchange(_continueSpawningInSameQuadrant, false)) return;
    if (!IsInFTUE() && Random::Range(0.0f, 100.0f) < kProbabilityOfSameQuadrantSpawning) {
        // One hit gives two more steps on this side: the next one, and the one after, for which
        // the flag is used up without a draw.
        _continueSpawningInSameQuadrant = true;
        return;
    }
    const bool wentRight = _nextQuadrantToSpawnIn == Quadrant::First || _nextQuadrantToSpawnIn == Quadrant::Fourth;
    _nextQuadrantToSpawnIn = wentRight ? Quadrant::Second : Quadrant::First;
}

}  // namespace GameScene
