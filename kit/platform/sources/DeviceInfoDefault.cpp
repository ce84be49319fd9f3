#include "kit/platform/sources/DeviceInfoDefault.h"

#include "base/process/Host.h"
#include "kit/platform/DeviceInformation.h"
#include "platform/engine/SystemInfo.h"

namespace Qorva {

DeviceInfoBase::Text DeviceInfoPlaceholders::LocaleCode() {
    const std::string locale = engine::SystemInfo::Get().locale;
    return locale.empty() ? "en-US" : base::ReplaceAll(locale, "_", "-");
}

DeviceInfoBase::Text DeviceInfoPlaceholders::TimeZone() {
    const std::string id = base::LocalTimeZoneId().value_or("");
    return id.empty() || id == "Local" ? DeviceInfoConstants::UnknownValue : id;
}

ClientId DeviceInfoPlaceholders::ClientId() {
    const bool isTablet = DeviceInformation::Get()->FormFactor() == Qorva::FormFactor::Tablet;
    return isTablet ? Qorva::ClientId::AndroidTablet : Qorva::ClientId::AndroidPhone;
}

}  // namespace Qorva
