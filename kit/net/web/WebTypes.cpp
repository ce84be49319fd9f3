#include "kit/net/web/WebTypes.h"

#include "base/text/Secrets.h"

namespace Qorva {

std::string MaskHeader(std::string_view name, std::string_view value) {
    return base::EqualsIgnoreCase(name, "Authorization") ? std::string(base::kSecretMask)
                                                         : base::MaskMember(name, value);
}

}  // namespace Qorva
