// Reading and extending the query of an address, and escaping a segment of its path. Nothing else is escaped or
// unescaped.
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

/// `text` as one segment of a path, whatever it holds: every byte but letters, digits and "-._~" is percent-encoded,
/// and so are the dots of "." and "..", which would otherwise fold away or climb a level.
std::string EscapePathSegment(std::string_view text);

}  // namespace Qorva::UriUtils
