// What the player hears and feels of the game.
#pragma once

#include <string>

#include "platform/engine/device/Device.h"

namespace GameScene {

/// The effects that the scene plays.
namespace Sounds {
inline constexpr char kStart[] = "Tumbak_SFX_Start_01";
inline constexpr char kGrab[] = "Tumbak_SFX_Grab_01";
inline constexpr char kFail[] = "Tumbak_SFX_Fail_01";
inline constexpr char kLootAnticipate[] = "Tumbak_SFX_LootAnticipate_03";
inline constexpr char kLootOpen[] = "Tumbak_SFX_LootOpen_01";

/// Streaks up to this one each sound higher than the one before.
inline constexpr int kHighestStreak = 9;
std::string ForStreak(int streak);
}  // namespace Sounds

/// A preloaded effect, at medium volume.
void PlaySound(const std::string& clipName);
/// Nothing when the player has switched haptics off.
void PlayHaptic(engine::Haptic kind);

}  // namespace GameScene
