// The templates of the developer overlays.
#pragma once

#include "platform/engine/scene/GameObject.h"

namespace VeskEngineCore::DiagnosticsTemplates {

/// The console as it ships: its LogDisplay removes it at once.
inline constexpr const char* kLogDisplayPath = "Prefabs/Diagnostics/LogDisplay";
/// The console's dialog alone, hidden, for a LogDisplay that connects it.
inline constexpr const char* kLogDisplayDialogPath = "Prefabs/Diagnostics/LogDisplayDialog";

/// Registers each under its path. Each is to go under a canvas.
void Register();

void BuildLogDisplay(engine::GameObject& root);
void BuildLogDisplayDialog(engine::GameObject& root);

}  // namespace VeskEngineCore::DiagnosticsTemplates
