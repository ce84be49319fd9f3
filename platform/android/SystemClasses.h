// The few classes of the phone's system that the kit calls, answered from this machine.
#pragma once

#include "base/net/Hosts.h"
#include "platform/android/JavaRuntime.h"

namespace android::SystemClasses {

/// Has the static method getCurrentActivity().
inline constexpr const char* kEngine = "engine.Player";
inline constexpr const char* kNetworkInterface = "java.net.NetworkInterface";
inline constexpr const char* kPlayServices = "com.google.android.gms.common.GoogleApiAvailability";

/// There are no Play services, and the internal files folder is "files" in the data folder.
void Install(JavaRuntime& runtime);

// For tests.
void SetPlayServicesAvailable(bool available, JavaRuntime& runtime = JavaRuntime::Current());
void SetNetworkInterfaces(std::function<std::vector<base::NetworkInterface>()> list,
                          JavaRuntime& runtime = JavaRuntime::Current());

}  // namespace android::SystemClasses
