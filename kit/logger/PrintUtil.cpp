/*
 * Gives the text of a dynamically typed value, sending the elements of lists and dictionaries
 * through ConvertToString() in their turn.
 */
#include "kit/logger/PrintUtil.h"

#include "base/values/Value.h"

namespace Qorva::PrintUtil {

std::string ConvertToString(const base::Value& value) {
    if (const auto* list = value.GetIf<base::List>()) return CollectionToString(*list);
    if (const auto* dictionary = value.GetIf<base::Dictionary>()) return CollectionToString(*dictionary);
    return value.IsNull() ? std::string(kNullResult) : value.ToString();
}

}  // namespace Qorva::PrintUtil
