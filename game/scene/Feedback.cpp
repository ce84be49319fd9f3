/*
 * Turns a clip name or a haptic kind into one call on the audio controller or the device, with no
 * state kept between calls.
 */
#include "game/scene/Feedback.h"

#include <algorithm>

#include "framework/services/audio/AudioController.h"
#include "framework/ui/settings/HapticsSetting.h"

namespace GameScene {

std::string Sounds::ForStreak(int streak) {
    // A streak of 0 gives clip 01 and a streak of 12 gives clip 09, so one digit follows the fixed
    // 0.
    return "Tumbak_SFX_Streak_0" + std::to_string(std::clamp(streak, 1, kHighestStreak));
}

void PlaySound(const std::string& clipName) {
    VeskEngineCore::AudioController::Instance()->PlayOneShot(clipName, VeskEngineCore::VolumeType::MEDIUM);
}

void PlayHaptic(engine::Haptic kind) {
    if (VeskEngineCore::IsHapticsOn()) engine::Device::Current().Vibrate(kind);
}

}  // namespace GameScene
