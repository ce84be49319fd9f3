/*
 * Turns a round's numbers into label text.
 */
#include "game/screens/StatisticsText.h"

#include "base/text/Format.h"
#include "framework/utils/DeviceInfo.h"

namespace GameScene {

std::string DurationText(std::int64_t seconds) {
    constexpr int kMinute = 60;
    // 60 stays "60 sec"; 61 becomes "1 min" and "1 sec".
    if (seconds <= kMinute) return base::Format("{0} sec", seconds);
    return base::Format("{0} min\n{1} sec", seconds / kMinute, seconds % kMinute);
}

std::string HeightText(float height) {
    // The pattern demands no digit, so a zero can come back empty.
    const std::string digits = VeskEngineCore::DeviceInfo::FormatNumber(height, "#.##");
    return (digits.empty() ? "0" : digits) + " m";
}

void SetTextIfPresent(const engine::Handle<engine::Label>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

}  // namespace GameScene
