// The clouds that drift across the climb.
#pragma once

#include "game/data/WorldData.h"
#include "platform/engine/render/Renderer.h"

namespace GameScene {

class Cloud final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "GameScene.Cloud";

    explicit Cloud(engine::Handle<engine::SpriteRenderer> spriteRenderer)
        : _spriteRenderer(std::move(spriteRenderer)) {}

    /// Sends it from one side to the other, near that height. It destroys its object on arrival.
    void Initialize(const Data::CloudData& cloudData, float baseY);
    const Data::CloudData& CloudData() const { return _cloudData; }

private:
    engine::Handle<engine::SpriteRenderer> _spriteRenderer;
    Data::CloudData _cloudData;
};

class CloudFactory {
public:
    static constexpr char kCloudPrefabPath[] = "Prefabs/Environment/Cloud";

    /// None, one or two.
    void CreateClouds() const;
    /// A little above the rock that the climber holds. Nothing when there is none.
    void CreateOneCloud() const;
};

}  // namespace GameScene
