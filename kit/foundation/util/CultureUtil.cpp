#include "kit/foundation/util/CultureUtil.h"

#include "base/text/Strings.h"
#include "platform/engine/SystemInfo.h"

namespace Qorva::CultureUtil {

CultureInfo GetCultureInfo(std::string_view languageCode) {
    if (languageCode.empty()) return {"", "Invariant Language"};

    auto tags = base::Split(base::ToLower(languageCode), '-');
    const auto language = engine::SystemInfo::LanguageOf(tags.front());
    if (!language) throw CultureNotFoundException("Culture is not supported: " + std::string(languageCode));

    const bool endsWithRegion = tags.size() > 1 && tags.back().size() == 2;
    if (endsWithRegion) tags.back() = base::ToUpper(tags.back());
    return {base::Join(tags, "-"), *language};
}

}  // namespace Qorva::CultureUtil
