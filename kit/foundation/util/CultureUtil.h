// Looking up a culture by its language code.
#pragma once

#include <string>
#include <string_view>

#include "base/errors/Exception.h"

namespace Qorva {

using CultureNotFoundException = base::NamedException<"CultureNotFoundException", base::ArgumentException>;

struct CultureInfo {
    /// Such as "de" or "de-DE".
    std::string name;
    /// Of the language, such as "German".
    std::string englishName;

    bool operator==(const CultureInfo&) const = default;
};

namespace CultureUtil {

/// Ignores letter case. An empty code gives the invariant culture; an unknown one throws CultureNotFoundException.
CultureInfo GetCultureInfo(std::string_view languageCode);

}  // namespace CultureUtil
}  // namespace Qorva
