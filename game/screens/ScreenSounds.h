// The sounds of the screens.
#pragma once

namespace GameScene::Sounds {

// Effects, by the names under which they are preloaded.
inline constexpr char kClick[] = "Tumbak_SFX_UI_Interact_02";
inline constexpr char kNewHighScore[] = "Tumbak_NewHighScore";

}  // namespace GameScene::Sounds
