#include "kit/platform/DeviceTypes.h"

namespace Qorva {

std::string Version::ToString() const {
    std::string text = std::to_string(Major) + '.' + std::to_string(Minor);
    for (const auto& number : {Build, Revision})
        if (number) text += '.' + std::to_string(*number);
    return text;
}

}  // namespace Qorva
