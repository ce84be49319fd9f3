// The way into the game.
#pragma once

#include <optional>
#include <string>

namespace Brindlewick {

inline constexpr char kStartUpScene[] = "StartUp";
inline constexpr char kGameScene[] = "Game";

/// Registers every scene and template, and opens the start-up scene. The frames do the rest. The service kit reaches
/// its services under `serviceUrl`, which ends in "/"; without one the game runs without the kit.
void StartGame(std::optional<std::string> serviceUrl = std::nullopt);

/// Starts, on threads of their own, the longest work that the menu's first frame waits for and that needs no window:
/// the rasterising of the scenery's widest pictures. Once the application is made, before the window is opened.
void PrepareGame();

}  // namespace Brindlewick
