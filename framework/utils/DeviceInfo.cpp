#include "framework/utils/DeviceInfo.h"

#include <algorithm>

#include "platform/engine/SystemInfo.h"

namespace VeskEngineCore::DeviceInfo {
namespace {

using engine::SystemInfo;

constexpr std::string_view kLanguagesWithComma[] = {
    "af", "be", "bg", "ca", "cs", "da", "de", "el", "es", "et", "eu", "fi", "fr", "hr", "hu", "id", "is",
    "it", "lt", "lv", "nb", "nl", "nn", "pl", "pt", "ro", "ru", "sk", "sl", "sr", "sv", "tr", "uk", "vi"};
constexpr std::string_view kRegionsWithPoint[] = {"de_CH", "de_LI", "es_MX", "es_US", "it_CH"};

}  // namespace

std::string Name() {
    return SystemInfo::Get().deviceName;
}

std::string Type() {
    return SystemInfo::Get().deviceType;
}

std::string Model() {
    return SystemInfo::Get().deviceModel;
}

std::string OSFamily() {
    return SystemInfo::Get().operatingSystemFamily;
}

std::string OS() {
    return SystemInfo::Get().operatingSystem;
}

int SystemMemoryMB() {
    return SystemInfo::Get().systemMemoryMB;
}

int GraphicsMemoryMB() {
    return SystemInfo::Get().graphicsMemoryMB;
}

std::string GraphicsCardType() {
    return SystemInfo::Get().graphicsDeviceType;
}

std::string GraphicsCardName() {
    return SystemInfo::Get().graphicsDeviceName;
}

std::string SystemLanguage() {
    return SystemInfo::Get().systemLanguage;
}

std::string_view DecimalSeparator() {
    const std::string locale = SystemInfo::Get().locale;
    const std::string language = locale.substr(0, locale.find('_'));
    return std::ranges::count(kLanguagesWithComma, language) && !std::ranges::count(kRegionsWithPoint, locale) ? ","
                                                                                                               : ".";
}

}  // namespace VeskEngineCore::DeviceInfo
