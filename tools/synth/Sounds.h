/// The game's sounds, mixed and ready to save. All are in C major, so they agree when they overlap.
#pragma once

#include "Clip.h"

namespace tumbak::synth {

inline constexpr int kStreakSounds = 9;

Clip Click();
Clip Start();
Clip Grab();

/// The chime of a perfect grab: one step up the scale for each `streak` from 1 to kStreakSounds.
Clip Streak(int streak);

Clip Fail();
Clip NewHighScore();
Clip LootAnticipate();
Clip LootOpen();

/// Repeats without a seam.
Clip MenuTune();

}  // namespace tumbak::synth
