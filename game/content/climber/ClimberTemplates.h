// The templates of the climber, its skins, its grab effects and the tutorial hand.
#pragma once

#include "platform/engine/scene/GameObject.h"

namespace Brindlewick {

void RegisterClimberTemplates();

void BuildNormalGrabEffect(engine::GameObject& root);
void BuildPerfectGrabEffect(engine::GameObject& root);
void BuildTutorialHand(engine::GameObject& root);
void RegisterSkinTemplates();

}  // namespace Brindlewick
