// DeviceInfoWrapper: the base of a source that changes a few values of another one.
#pragma once

#include <memory>

#include "kit/platform/sources/DeviceInfoBase.h"

namespace Qorva {

class DeviceInfoWrapper : public DeviceInfoBase {
public:
    explicit DeviceInfoWrapper(std::shared_ptr<DeviceInfoBase> wrapped) : _wrapped(std::move(wrapped)) {}

    std::string_view TypeName() const override { return "Qorva.Core.Platform.DeviceInfoWrapper"; }

    Text PersistentDataPath() override { return _wrapped->PersistentDataPath(); }
    TriState AreRemoteNotificationsEnabled() override { return _wrapped->AreRemoteNotificationsEnabled(); }
    TriState AreNotificationsDisplayed() override { return _wrapped->AreNotificationsDisplayed(); }
    Text CarrierName() override { return _wrapped->CarrierName(); }
    Text ConnectionType() override { return _wrapped->ConnectionType(); }
    TriState IsAdTrackingEnabled() override { return _wrapped->IsAdTrackingEnabled(); }
    Text LocaleCode() override { return _wrapped->LocaleCode(); }
    Text TimeZone() override { return _wrapped->TimeZone(); }
    Qorva::FormFactor FormFactor() override { return _wrapped->FormFactor(); }
    Qorva::ClientId ClientId() override { return _wrapped->ClientId(); }
    Qorva::ClientId GetClientId() override { return _wrapped->GetClientId(); }
    Text OperatingSystem() override { return _wrapped->OperatingSystem(); }
    Qorva::Platform Platform() override { return _wrapped->Platform(); }
    Text Manufacturer() override { return _wrapped->Manufacturer(); }
    Text DeviceModel() override { return _wrapped->DeviceModel(); }
    Text DeviceUniqueIdentifier() override { return _wrapped->DeviceUniqueIdentifier(); }
    Text DeviceName() override { return _wrapped->DeviceName(); }
    double DeviceMemoryMB() override { return _wrapped->DeviceMemoryMB(); }
    double CurrentMemoryMB() override { return _wrapped->CurrentMemoryMB(); }
    double RemainingMemoryMB() override { return _wrapped->RemainingMemoryMB(); }
    int ScreenHeight() override { return _wrapped->ScreenHeight(); }
    int ScreenWidth() override { return _wrapped->ScreenWidth(); }
    double ScreenDpi() override { return _wrapped->ScreenDpi(); }
    std::optional<Version> OperatingSystemVersion() override { return _wrapped->OperatingSystemVersion(); }
    Text AndroidId() override { return _wrapped->AndroidId(); }
    Text GoogleAdvertisingId() override { return _wrapped->GoogleAdvertisingId(); }

private:
    const std::shared_ptr<DeviceInfoBase> _wrapped;
};

}  // namespace Qorva
