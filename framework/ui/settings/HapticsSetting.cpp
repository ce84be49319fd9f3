/*
 * Stores the switch as 1 or 0 in the preferences; a missing entry reads as 1, so as on.
 */
#include "framework/ui/settings/HapticsSetting.h"

#include "platform/engine/Application.h"

namespace VeskEngineCore {

bool IsHapticsOn() {
    return engine::Application::Preferences().GetInt(kStoreKeyHaptics, 1) == 1;
}

void SetHapticsOn(bool on) {
    engine::Application::Preferences().SetInt(kStoreKeyHaptics, on ? 1 : 0);
}

}  // namespace VeskEngineCore
