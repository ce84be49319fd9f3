// The device-information plug-in. It describes this machine as a phone without a carrier, and gives out nothing that
// names the machine or its user: its Android id is a random value kept in the data folder.
#pragma once

#include "platform/android/JavaRuntime.h"

namespace android::DevicePlugIn {

inline constexpr const char* kClassName = "com.qorva.core.platform.DeviceInfo";
/// Each value has a static method without arguments, named by this prefix and the value's name.
inline constexpr std::string_view kMethodPrefix = "Qorva_Core_Platform_";

void Install(JavaRuntime& runtime);

/// Replaces what the plug-in finds for a value, such as "Manufacturer". For tests.
void SetAnswer(std::string_view valueName, JavaMethod answer);

}  // namespace android::DevicePlugIn
