// DeviceInfoEngineAndroid: the source that asks the device plug-in, over the Java bridge.
#pragma once

#include "kit/platform/sources/DeviceInfoEngineCommon.h"

namespace Qorva {

class DeviceInfoEngineAndroid final : public DeviceInfoEngineCommon {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Platform.DeviceInfoEngineAndroid";
    std::string_view TypeName() const override { return kTypeName; }

    /// The engine's data folder, unless only the activity's internal files folder can be written to.
    Text PersistentDataPath() override;
    TriState AreRemoteNotificationsEnabled() override;
    TriState AreNotificationsDisplayed() override;
    Text CarrierName() override;
    Text ConnectionType() override;
    TriState IsAdTrackingEnabled() override;
    Text LocaleCode() override;
    Text TimeZone() override;
    Qorva::FormFactor FormFactor() override;
    Qorva::ClientId ClientId() override;
    Text OperatingSystem() override;
    Qorva::Platform Platform() override;
    Text Manufacturer() override;
    Text DeviceModel() override;
    Text DeviceName() override;
    double DeviceMemoryMB() override;
    double CurrentMemoryMB() override;
    double RemainingMemoryMB() override;
    int ScreenHeight() override;
    int ScreenWidth() override;
    double ScreenDpi() override;
    Text AndroidId() override;
    Text GoogleAdvertisingId() override;

private:
    bool IsMadeByAmazon();
};

}  // namespace Qorva
