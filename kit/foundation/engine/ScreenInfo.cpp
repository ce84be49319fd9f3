#include "kit/foundation/engine/ScreenInfo.h"

#include "kit/logger/Log.h"
#include "platform/engine/SystemInfo.h"

namespace Qorva::ScreenInfo {
namespace {

using ScreenInfoLog = LogName<"Qorva.Core.EngineUtil.ScreenInfoLog">;

template <typename T>
T Read(T engine::SystemInfo::*field, std::string_view name) {
    try {
        return engine::SystemInfo::Get().*field;
    } catch (...) {
        Log<ScreenInfoLog>::Error(std::current_exception(), "ScreenInfo.{0} threw an exception.", name);
        return 0;
    }
}

}  // namespace

int Width() {
    return Read(&engine::SystemInfo::screenWidth, "Width");
}

int Height() {
    return Read(&engine::SystemInfo::screenHeight, "Height");
}

float Dpi() {
    return Read(&engine::SystemInfo::screenDpi, "Dpi");
}

}  // namespace Qorva::ScreenInfo
