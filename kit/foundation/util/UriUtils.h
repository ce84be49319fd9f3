// Reading and extending the query of an address. Nothing is escaped or unescaped.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kit/foundation/collections/KeyValueList.h"

namespace Qorva::UriUtils {

using QueryInfoList = KeyValueList<std::string, std::string>;

/// Pairs are separated by "&" or ";". Nothing for a relative address.
std::optional<QueryInfoList> GetQueryInfoList(std::string_view uri);
std::string AddQueryInfoList(std::string_view uri, const QueryInfoList& list);

}  // namespace Qorva::UriUtils
