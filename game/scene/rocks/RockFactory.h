// RockFactory: lays the endless path of one game, each rock one hand span from the one before.
#pragma once

#include <map>
#include <vector>

#include "framework/utils/Lifetime.h"
#include "game/scene/rocks/Rock.h"

namespace GameScene {

/// The path zigzags upwards, with an occasional run to one side. A newcomer's first steps are gentle.
class RockFactory {
public:
    static constexpr int kNumRocksToCreateAtOnce = 20;
    /// Both below and above the climber.
    static constexpr float kMaxYDistanceToMaintainRocks = 20;
    /// In percent.
    static constexpr float kProbabilityOfSameQuadrantSpawning = 30;

    enum class Quadrant { First, Second, Third, Fourth };

    /// Degrees, counter-clockwise from the right.
    struct ThetaRange {
        float min, max;
    };

    /// Destroys the children of `parent`, which are the rocks of the previous game.
    RockFactory(float distanceBetweenRocks, engine::GameObject& parent);

    /// One batch. The rocks appear, and can be found, when their templates have loaded.
    void CreateRocks();
    /// Drops the rocks far below the climber, and adds a batch when few are left above.
    void AddOrRemoveRocks(const glm::vec3& currentTumbakPosition);

    /// Null when it has not been created, or is gone.
    Rock* GetRockById(int rockId) const;
    bool IsInFTUE() const;
    ThetaRange GetThetaRangeForQuadrant(Quadrant quadrant) const;

private:
    void CreateRock(const Data::RockData& rockData, int rockId, glm::vec2 position);
    void Step();
    void ChooseNextQuadrant();

    float _distanceBetweenRocks;
    engine::Handle<engine::GameObject> _parentTransform;
    glm::vec2 _nextPosition{0};
    Quadrant _nextQuadrantToSpawnIn = Quadrant::First;
    bool _continueSpawningInSameQuadrant = false;
    std::map<int, engine::Handle<Rock>> _rocksById;
    /// The rocks in the scene at the last upkeep, kept so that an upkeep in which nothing changes allocates nothing.
    std::vector<engine::GameObject*> _rocksFound;
    int _rockIdNonce = 0;
    VeskEngineCore::Lifetime _lifetime;
};

}  // namespace GameScene
