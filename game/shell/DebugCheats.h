// DebugCheats: the switches of the debug screen.
#pragma once

namespace GameScene::DebugCheats {

/// Always false in Production, whatever is stored.
bool GetCheatModeEasyGrabbing();
void SetCheatModeEasyGrabbing(bool cheatModeOn);

/// Does nothing: the debug screen clears the player's files itself.
inline void ResetUserProfile() {}

}  // namespace GameScene::DebugCheats
