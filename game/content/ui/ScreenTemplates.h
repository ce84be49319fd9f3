// The templates of all the game's screens, and the two things that the start-up scene shows.
#pragma once

#include "platform/engine/scene/Node.h"

namespace Brindlewick {

/// Registers each under the path that its controller asks for.
void RegisterScreenTemplates();

engine::GameObject& AddLoadingIndicator(engine::Node canvas);
/// It is inactive until the start-up fails.
engine::GameObject& AddStartupFailureMessage(engine::Node canvas);

}  // namespace Brindlewick
