// The builders of the app's two scenes.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/scene/Scene.h"

namespace Brindlewick {

/// The services, the data and the UI root, all kept for the whole run, under the loading indicator. Without a
/// service URL the app runs without the service kit.
void BuildStartUpScene(engine::Scene& scene, const std::optional<std::string>& serviceUrl);

/// The world, its cameras and the round flow.
void BuildGameScene(engine::Scene& scene);

}  // namespace Brindlewick
