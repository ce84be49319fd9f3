#include "kit/platform/sources/DeviceInfoEngineCommon.h"

#include "base/files/FileWriter.h"
#include "base/process/Host.h"
#include "kit/logger/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/SystemInfo.h"

namespace Qorva {

DeviceInfoBase::Text DeviceInfoEngineCommon::PersistentDataPath() {
    return engine::Application::Folders().persistentData;
}

DeviceInfoBase::Text DeviceInfoEngineCommon::DeviceUniqueIdentifier() {
    auto& store = engine::Application::Preferences();
    const std::lock_guard lock(_identifierMutex);
    if (store.HasKey(kDeviceIdKey)) return store.GetString(kDeviceIdKey);
    const std::string identifier = base::Guid::New().ToString();
    store.SetString(kDeviceIdKey, identifier);
    // Waited for here, not left to the background writer as other settings are: the services and the attribution
    // know the device by this identifier from its first report on, so one lost at a kill right after the first start
    // would make the next start a new device. On the writer's own thread, in a continuation of a write, nothing can
    // wait for the disk: there it is handed over, and lands as soon as that continuation returns.
    if (base::FileWriter::IsAnyWritingThread()) {
        store.Save();
        return identifier;
    }
    try {
        store.SaveNow();
    } catch (const base::IOException&) {
        Log<LogName<"Qorva.Core.Platform.DeviceInfoEngineCommonLog">>::Error(
            std::current_exception(), R"(msg="Caught exception" class="DeviceInfoEngineCommon" key="{0}" value="{1}")",
            kDeviceIdKey, identifier);
    }
    return identifier;
}

double DeviceInfoEngineEditor::DeviceMemoryMB() {
    return engine::SystemInfo::Get().systemMemoryMB;
}

double DeviceInfoEngineEditor::CurrentMemoryMB() {
    return base::ResidentMemoryMB();
}

int DeviceInfoEngineEditor::ScreenHeight() {
    return engine::SystemInfo::Get().screenHeight;
}

int DeviceInfoEngineEditor::ScreenWidth() {
    return engine::SystemInfo::Get().screenWidth;
}

double DeviceInfoEngineEditor::ScreenDpi() {
    return engine::SystemInfo::Get().screenDpi;
}

}  // namespace Qorva
