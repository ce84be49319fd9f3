// The sources that run inside the engine: what they share, and the placeholder for runs in an editor.
#pragma once

#include <mutex>

#include "kit/platform/sources/DeviceInfoDefault.h"

namespace Qorva {

class DeviceInfoEngineCommon : public DeviceInfoPlaceholders {
public:
    static constexpr std::string_view kDeviceIdKey = "Qorva_Core_EngineUtil_DeviceInfo_DeviceUniqueIdentifierKey";

    Text PersistentDataPath() override;
    /// Made on the first run, and kept in the stored settings.
    Text DeviceUniqueIdentifier() override;

private:
    std::mutex _identifierMutex;
};

class DeviceInfoEngineEditor final : public DeviceInfoEngineCommon {
public:
    std::string_view TypeName() const override { return "Qorva.Core.Platform.DeviceInfoEngineEditor"; }

    Qorva::Platform Platform() override { return Qorva::Platform::Android; }
    double DeviceMemoryMB() override;
    double CurrentMemoryMB() override;
    int ScreenHeight() override;
    int ScreenWidth() override;
    double ScreenDpi() override;
};

}  // namespace Qorva
