// The way into the game.
#pragma once

namespace Brindlewick {

inline constexpr char kStartUpScene[] = "StartUp";
inline constexpr char kGameScene[] = "Game";

/// Registers every scene and template, and opens the start-up scene. The frames do the rest.
void StartGame();

}  // namespace Brindlewick
