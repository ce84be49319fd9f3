// The loot box's template: a screen of its own, on which the box shakes, bursts open and shows its skin.
#pragma once

#include "platform/engine/scene/GameObject.h"

namespace Brindlewick {

void BuildLootBox(engine::GameObject& root);

}  // namespace Brindlewick
