// DeviceInfoBase: a platform's source of device values. Only the facade (DeviceInfo.h) calls one.
#pragma once

#include "kit/platform/DeviceTypes.h"

namespace Qorva {

/// Called from any thread, with no lock held. A source may throw, may have no answer, and may ask the facade for other
/// values.
class DeviceInfoBase {
public:
    using Text = std::optional<std::string>;

    virtual ~DeviceInfoBase() = default;

    /// For log lines.
    virtual std::string_view TypeName() const = 0;

    virtual Text PersistentDataPath() = 0;
    virtual TriState AreRemoteNotificationsEnabled() = 0;
    virtual TriState AreNotificationsDisplayed() = 0;
    virtual Text CarrierName() = 0;
    virtual Text ConnectionType() = 0;
    virtual TriState IsAdTrackingEnabled() = 0;
    virtual Text LocaleCode() = 0;
    virtual Text TimeZone() = 0;
    virtual Qorva::FormFactor FormFactor() = 0;
    virtual Qorva::ClientId ClientId() = 0;
    virtual Qorva::ClientId GetClientId() { return ClientId(); }
    virtual Text OperatingSystem() = 0;
    virtual Qorva::Platform Platform() = 0;
    virtual Text Manufacturer() = 0;
    virtual Text DeviceModel() = 0;
    virtual Text DeviceUniqueIdentifier() = 0;
    virtual Text DeviceName() = 0;
    virtual double DeviceMemoryMB() = 0;
    virtual double CurrentMemoryMB() = 0;
    virtual double RemainingMemoryMB() = 0;
    virtual int ScreenHeight() = 0;
    virtual int ScreenWidth() = 0;
    virtual double ScreenDpi() = 0;
    virtual std::optional<Version> OperatingSystemVersion() = 0;
    virtual Text AndroidId() = 0;
    virtual Text GoogleAdvertisingId() = 0;
};

}  // namespace Qorva
