// DeviceInfo: facts about the device, from a facade that never fails.
#pragma once

#include <memory>

#include "kit/platform/sources/DeviceInfoBase.h"

namespace Qorva {

/// What DeviceInfo and DeviceInformation both are: they share one source and one cache, and differ only in the name
/// that they log under. When the source throws or has no usable answer, that is logged, and the value is "Unknown",
/// Unknown or 0. Usable from any thread.
template <typename TLogName>
class DeviceFacade {
public:
    // Kept once the source has answered.

    /// Empty, for good, when the source has none.
    static std::string PersistentDataPath();
    /// "Unknown", for good, when the source has none.
    static std::string DeviceUniqueIdentifier();
    static std::string AndroidId();
    static std::string CarrierName();
    static std::string Manufacturer();
    static std::string DeviceModel();
    static std::string OperatingSystem();
    static std::optional<Version> OperatingSystemVersion();
    static Qorva::Platform Platform();
    static Qorva::FormFactor FormFactor();
    static Qorva::ClientId ClientId();
    static Qorva::ClientId GetClientId();
    static double DeviceMemoryMB();
    static int ScreenWidth();
    static int ScreenHeight();
    static double ScreenDpi();

    // Asked for on every call.

    static TriState AreRemoteNotificationsEnabled();
    static TriState AreNotificationsDisplayed();
    static TriState IsAdTrackingEnabled();
    static std::string GoogleAdvertisingId();
    static std::string ConnectionType();
    static std::string LocaleCode();
    static std::string TimeZone();
    static std::string DeviceName();
    static double CurrentMemoryMB();
    /// Negative when the source cannot tell.
    static double RemainingMemoryMB();

    /// Decides the form factor in the source's place.
    static std::optional<bool> OverrideIsTablet();
    static void SetOverrideIsTablet(std::optional<bool> isTablet);

    /// Replaces the source, and clears the cache.
    static void InitializeWithCustomImplementation(std::shared_ptr<DeviceInfoBase> newValue);
    /// Reads the data folder, the device identifier and the screen's values now.
    static void InitCachedValues();
    static void ClearCache();
    /// Also forgets the source.
    static void Reset();
};

struct DeviceInfoLog {
    static constexpr std::string_view kTypeName = "Qorva.Core.Platform.DeviceInfoLog";
};

class DeviceInfo final : public DeviceFacade<DeviceInfoLog> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Platform.DeviceInfo";
    static constexpr const char* UnknownValue = DeviceInfoConstants::UnknownValue;
    static constexpr const char* ZeroedIDFA = DeviceInfoConstants::ZeroedIDFA;

    /// The source, created on first use.
    static std::shared_ptr<DeviceInfoBase> BaseInstance();
    /// A new source of the type registered under the Android source's name; failing that, a DeviceInfoDefault.
    static std::shared_ptr<DeviceInfoBase> CreateDefault();
};

}  // namespace Qorva
