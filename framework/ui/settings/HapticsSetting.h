// The player's switch for haptic feedback. It is kept between runs, and is on at first.
#pragma once

#include <string_view>

namespace VeskEngineCore {

inline constexpr std::string_view kStoreKeyHaptics = "settings-haptics";

bool IsHapticsOn();
void SetHapticsOn(bool on);

}  // namespace VeskEngineCore
