// The builders of the app's two scenes.
#pragma once

#include "platform/engine/scene/Scene.h"

namespace Brindlewick {

/// The services, the data and the UI root, all kept for the whole run, under the loading indicator.
void BuildStartUpScene(engine::Scene& scene);

/// The world, its cameras and the round flow.
void BuildGameScene(engine::Scene& scene);

}  // namespace Brindlewick
