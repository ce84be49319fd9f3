// The templates of the developer overlays: the log console and the performance monitor's dialog.
#pragma once

#include "platform/engine/scene/GameObject.h"

namespace VeskEngineCore::DiagnosticsTemplates {

/// The console as it ships: its LogDisplay removes it at once.
inline constexpr const char* kLogDisplayPath = "Prefabs/Diagnostics/LogDisplay";
/// The console's dialog alone, hidden, for a LogDisplay that connects it.
inline constexpr const char* kLogDisplayDialogPath = "Prefabs/Diagnostics/LogDisplayDialog";
/// The performance monitor's dialog, for the monitor's settings.
inline constexpr const char* kPerformanceMonitorDialogPath = "Prefabs/Diagnostics/PerformanceMonitorDialog";

/// Registers each under its path. Each is to go under a canvas.
void Register();

void BuildLogDisplay(engine::GameObject& root);
void BuildLogDisplayDialog(engine::GameObject& root);
void BuildPerformanceMonitorDialog(engine::GameObject& root);

}  // namespace VeskEngineCore::DiagnosticsTemplates
