// Rock: one hold of the climbing path.
#pragma once

#include "base/events/Event.h"
#include "game/data/WorldData.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scene/GameObject.h"

namespace GameScene {

/// Its object carries the tag kRockTag.
class Rock final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "GameScene.Rock";
    static constexpr char kRockTag[] = "Rock";

    explicit Rock(engine::Handle<engine::Collider> collider) : _collider(std::move(collider)) {}

    void Initialize(Data::RockData rockData, int rockId);
    /// In the crumbling mode, the rock gives way if the climber still holds it one full swing later.
    void MarkAsVisited();

    /// Counts up along the path, from 0.
    int RockId() const { return _rockId; }
    const Data::RockData& RockData() const { return _rockData; }
    bool Visited() const { return _visited; }
    float RockRadius() const { return _rockRadius; }

    base::Event<Rock&> OnRockCrumbled;

private:
    void Awake() override;
    void CrumbleIfHeld();

    engine::Handle<engine::Collider> _collider;
    int _rockId = 0;
    Data::RockData _rockData;
    bool _visited = false;
    float _rockRadius = 0;
};

}  // namespace GameScene
