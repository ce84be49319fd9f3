// The placeholder values of a platform that cannot tell, and DeviceInfoDefault, the source that has nothing else.
#pragma once

#include "base/values/Guid.h"
#include "kit/platform/sources/DeviceInfoBase.h"

namespace Qorva {

class DeviceInfoPlaceholders : public DeviceInfoBase {
public:
    Text LocaleCode() override;
    Text TimeZone() override;
    /// An Android phone or tablet, by the facade's form factor.
    Qorva::ClientId ClientId() override;

    TriState AreRemoteNotificationsEnabled() override { return TriState::Unknown; }
    TriState AreNotificationsDisplayed() override { return TriState::Unknown; }
    TriState IsAdTrackingEnabled() override { return TriState::Unknown; }
    Qorva::FormFactor FormFactor() override { return Qorva::FormFactor::Unknown; }
    Qorva::Platform Platform() override { return Qorva::Platform::Unknown; }
    Text CarrierName() override { return DeviceInfoConstants::UnknownValue; }
    Text ConnectionType() override { return DeviceInfoConstants::UnknownValue; }
    Text OperatingSystem() override { return DeviceInfoConstants::UnknownValue; }
    Text Manufacturer() override { return DeviceInfoConstants::UnknownValue; }
    Text DeviceModel() override { return DeviceInfoConstants::UnknownValue; }
    Text DeviceName() override { return DeviceInfoConstants::UnknownValue; }
    Text AndroidId() override { return DeviceInfoConstants::UnknownValue; }
    Text GoogleAdvertisingId() override { return DeviceInfoConstants::UnknownValue; }
    std::optional<Version> OperatingSystemVersion() override { return std::nullopt; }
    double DeviceMemoryMB() override { return 0; }
    double CurrentMemoryMB() override { return 0; }
    double RemainingMemoryMB() override { return -1; }
    int ScreenHeight() override { return 0; }
    int ScreenWidth() override { return 0; }
    double ScreenDpi() override { return 0; }
};

class DeviceInfoDefault : public DeviceInfoPlaceholders {
public:
    std::string_view TypeName() const override { return "Qorva.Core.Platform.DeviceInfoDefault"; }

    Text PersistentDataPath() override { return ""; }
    /// Lasts as long as this source.
    Text DeviceUniqueIdentifier() override { return _deviceUniqueIdentifier.ToString(); }

private:
    const base::Guid _deviceUniqueIdentifier = base::Guid::New();
};

}  // namespace Qorva
