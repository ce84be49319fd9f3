// Facts about the device, read anew at every call, and numbers as the device writes them.
#pragma once

#include <string>
#include <string_view>

#include "base/text/Numbers.h"

namespace VeskEngineCore::DeviceInfo {

std::string Name();
std::string Type();
std::string Model();
std::string OSFamily();
std::string OS();
int SystemMemoryMB();
int GraphicsMemoryMB();
std::string GraphicsCardType();
std::string GraphicsCardName();
/// In English, such as "German".
std::string SystemLanguage();

/// "." or ",", by the device's locale.
std::string_view DecimalSeparator();

/// Like base::FormatNumber(), with the device's decimal separator.
template <typename TNumber>
std::string FormatNumber(TNumber value, std::string_view pattern = {}) {
    return base::ReplaceAll(base::FormatNumber(value, pattern), ".", DecimalSeparator());
}

}  // namespace VeskEngineCore::DeviceInfo
