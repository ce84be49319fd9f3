// The world of the game scene. Each function fills the root object that it is given.
#pragma once

#include "game/scene/environment/EnvironmentBackgroundGradient.h"

namespace Brindlewick {

/// Of the climbing camera, whose view the sky is drawn for.
inline constexpr float kClimbingHalfHeight = 6.4f;
/// Of the camera at the main menu.
inline constexpr float kMenuHalfHeight = 5;

/// The rocks and the drifting cloud.
void RegisterWorldTemplates();

/// The colours of day and night, with the sun, the moon, the stars and what floats in the distance.
GameScene::EnvironmentBackgroundGradient& AddSky(engine::GameObject& root);
/// The ground, and all that stands on it.
engine::GameObject& AddScenery(engine::GameObject& root);
/// Starts rasterising the widest pictures of the scenery for the main menu.
void PrepareScenery();
/// What the climber stands on, and in front of, on the skins screen.
void AddSkinsStage(engine::GameObject& root);
/// A ring behind the next rock, as wide as the reach.
void AddNextRockMarker(engine::GameObject& root);

}  // namespace Brindlewick
