/*
 * Sends clouds straight across the scene, each destroying its own object when its move ends.
 * CreateClouds draws a count, CreateOneCloud picks a random record and starts an asynchronous
 * prefab load, and the load's callback passes the record and a base height to Initialize, which
 * sets the look and starts the tween.
 */
#include "game/scene/environment/Cloud.h"

#include "framework/services/PrefabLoader.h"
#include "framework/utils/GameObjectExtensions.h"
#include "game/data/AppDataModels.h"
#include "game/scene/GameContext.h"
#include "platform/engine/Random.h"
#include "platform/engine/animation/Tween.h"

namespace GameScene {

using engine::Random;

namespace {

constexpr float kStartDistance = 20;
constexpr float kDepth = 5;
constexpr float kHeightAboveRock = 4;

const Rock* CurrentRock() {
    const auto context = GameContext::Instance();
    return context ? context->CurrentRock() : nullptr;
}

}  // namespace

void Cloud::Initialize(const Data::CloudData& cloudData, float baseY) {
    _cloudData = cloudData;
    const bool inFront = cloudData.IsForegroundCloud;
    _spriteRenderer->sprite = engine::Sprite::Load(cloudData.SpritePath);
    _spriteRenderer->color = engine::kWhite.WithAlpha(inFront ? Random::Range(0.2f, 0.4f) : Random::Range(0.4f, 1.0f));
    GetTransform().localScale = glm::vec3(Random::Range(0.2f, 1.0f));

    // The integer range leaves out its upper bound, so this is an even choice of side. The tween
    // ends at -x: a cloud that starts at -20 stops at 20.
    const float x = Random::Range(0, 2) == 0 ? -kStartDistance : kStartDistance;
    const float y = baseY + Random::Range(-5.0f, 5.0f), z = inFront ? kDepth : -kDepth;
    GetTransform().SetPosition({x, y, z});
    engine::Tween::Move(*this, {-x, y, z}, Random::Range(15.0f, 30.0f)).OnComplete([this] {
        engine::Destroy(GetGameObject());
    });
}

void CloudFactory::CreateClouds() const {
    for (int count = Random::Range(0, 3); count > 0; --count) CreateOneCloud();
}

void CloudFactory::CreateOneCloud() const {
    if (!CurrentRock()) return;
    const Data::CloudData* cloudData = Data::AppDataModels::Instance()->CloudList().GetRandomItem();
    if (!cloudData) return;

    VeskEngineCore::PrefabLoader::Instance()->InstantiateAsynchronous(
        kCloudPrefabPath, nullptr, [cloudData](engine::GameObject& object) {
            // The rock is looked up again because it can be gone by the time the prefab has
            // loaded. The height then counts as 0, which gives a base of 4 and a cloud between -1
            // and 9.
            const float rockHeight = CurrentRock() ? CurrentRock()->GetTransform().Position().y : 0;
            VeskEngineCore::GetRequiredComponent<Cloud>(object).Initialize(*cloudData, rockHeight + kHeightAboveRock);
        });
}

}  // namespace GameScene
