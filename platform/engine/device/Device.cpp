/*
 * Keeps one process-wide slot with a plain device and an optional replacement. The slot is
 * consulted at every call of Current(), so a replacement counts from the next call on.
 */
#include "platform/engine/device/Device.h"

#include "base/process/Global.h"
#include "base/text/Strings.h"

namespace engine {
namespace {

struct DeviceSlot {
    Device plain;
    std::shared_ptr<Device> replacement;
};

}  // namespace

Device& Device::Current() {
    auto& slot = base::Global<DeviceSlot>();
    return slot.replacement ? *slot.replacement : slot.plain;
}

void Device::Replace(std::shared_ptr<Device> device) {
    base::Global<DeviceSlot>().replacement = std::move(device);
}

std::string EscapeUrl(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        // By example, "a b&c" becomes "a+b%26c"; a character of several bytes is escaped byte by
        // byte.
        if (letter || base::IsDigit(c) || c == '-' || c == '_' || c == '.')
            escaped += c;
        else
            escaped += c == ' ' ? "+" : "%" + base::ToHex({&c, 1});
    }
    return escaped;
}

}  // namespace engine
