/*
 * Looks a currency's name up anew at each call, so AppStrings must be registered by then, and
 * lists the fields by name, the base's own first.
 */
#include "framework/services/wallet/CurrencyData.h"

#include "framework/services/strings/AppStrings.h"

namespace VeskEngineCore {

std::string CurrencyData::DisplayName() const {
    return AppStrings::Instance()->GetString(_displayNameKey);
}

void CurrencyData::DescribeFields(engine::Fields& fields) {
    Identifiable::DescribeFields(fields);
    fields("_displayNameKey", _displayNameKey);
    fields("_displayDivideBy", _displayDivideBy);
    fields("_canBeNegative", _canBeNegative);
    fields("_hasMaxCap", _hasMaxCap);
    fields("_maxCap", _maxCap);
    fields("_iconSpritePath", _iconSpritePath);
}

}  // namespace VeskEngineCore
