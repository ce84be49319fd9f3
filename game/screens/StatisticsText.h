// How the screens write times and heights.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/ui/Graphics.h"

namespace GameScene {

/// "45 sec" up to a minute; above that "2 min" and "5 sec", on two lines.
std::string DurationText(std::int64_t seconds);
/// "12.5 m", with the device's decimal separator.
std::string HeightText(float height);

/// For a label that the template may leave out.
void SetTextIfPresent(const engine::Handle<engine::Label>& label, std::string text);

}  // namespace GameScene
